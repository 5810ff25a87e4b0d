// How fast the table follows the window: stretch_cards lays the whole table
// out again, and one full paint draws it, at 800 x 600 and 1920 x 1080.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/velanor_table_bench

#include "store/settings_store.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct window_at_size {
    std::unique_ptr<velanor::qt_settings_store> store;
    std::unique_ptr<velanor::frmcards> window;

    explicit window_at_size(QSize outer)
    {
        store = std::make_unique<velanor::qt_settings_store>();
        window = std::make_unique<velanor::frmcards>(*store);
        window->show();
        window->resize(outer);
        QApplication::processEvents();
    }
};

void stretch_cards(benchmark::State& state)
{
    window_at_size w(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (auto _ : state)
        w.window->current_game().stretch_cards();
}

void stretch_and_paint(benchmark::State& state)
{
    window_at_size w(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    velanor::table_view& view = w.window->table();
    QImage frame(view.size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(view.devicePixelRatioF());
    view.render(&frame); // the pictures for this size are rendered once, here
    for (auto _ : state) {
        w.window->current_game().stretch_cards();
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// Dragging the window's edge: every step is a size never seen before, so the
// pictures on show are rendered for it.
void resize_step_to_a_new_size(benchmark::State& state)
{
    window_at_size w(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    velanor::table_view& view = w.window->table();
    QImage frame(QSize(2000, 1400), QImage::Format_ARGB32_Premultiplied);
    int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        width += 3;
        w.window->resize(width, static_cast<int>(state.range(1)));
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

BENCHMARK(resize_step_to_a_new_size)
    ->Args({800, 600})
    ->Args({1800, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(stretch_cards)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(stretch_and_paint)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the player's own settings out of it.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
