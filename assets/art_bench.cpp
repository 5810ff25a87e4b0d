// Times how long the full set of pictures takes to render at a new size and
// how much memory the cache holds, at the sizes the table really uses.
// A measuring tool, not a test: it prints figures and always succeeds.

#include "assets/card_art.h"
#include "assets/picture_cache.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using velanor::art::art_kind;
using velanor::art::picture_cache;

struct scenario {
    const char* name;
    QSize card_size;
    qreal ratio;
};

// Everything a table shows: all faces, every back (the settings dialog
// shows them all) and the spin frames.
void request_full_set(picture_cache& cache, QSize card_size, qreal ratio)
{
    for (int i = 0; i < velanor::art::face_count; ++i)
        cache.get(art_kind::face, i, card_size, ratio);
    for (int i = 0; i < velanor::art::back_count; ++i)
        cache.get(art_kind::back, i, card_size, ratio);
    for (int i = 0; i < velanor::art::spin_frame_count; ++i)
        cache.get(art_kind::spin, i, card_size, ratio);
}

double milliseconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs, each into a fresh cache, so the figure is the
// cost of rendering rather than of a cold start.
double best_full_set_ms(const scenario& s, int runs)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        picture_cache cache;
        const auto start = std::chrono::steady_clock::now();
        request_full_set(cache, s.card_size, s.ratio);
        best = std::min(best, milliseconds_since(start));
    }
    return best;
}

void report_render_times()
{
    const std::vector<scenario> scenarios{
        {"natural 71x96, dpr 1", {71, 96}, 1.0},
        {"natural 71x96, dpr 2", {71, 96}, 2.0},
        {"1920x1080 window, 170x230, dpr 1", {170, 230}, 1.0},
        {"1920x1080 window, 170x230, dpr 2", {170, 230}, 2.0},
    };
    std::printf("Rendering the full set (52 faces, 6 backs, 10 spin frames = 68 pictures):\n");
    for (const scenario& s : scenarios) {
        const double ms = best_full_set_ms(s, 5);
        std::printf("  %-36s %8.1f ms  (%.2f ms a picture)\n", s.name, ms, ms / 68.0);
    }
}

void report_memory()
{
    picture_cache cache;
    request_full_set(cache, {170, 230}, 1.0);
    cache.get(art_kind::logo, 0, {256, 256}, 1.0);
    std::printf("Cache memory after the full set and the logo at 1920x1080: %.2f MiB\n",
                static_cast<double>(cache.bytes()) / (1024.0 * 1024.0));

    // A drag resize from the natural size to full screen, one size per step.
    std::size_t peak = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step <= 40; ++step) {
        const qreal scale = 1.0 + 1.4 * step / 40.0;
        request_full_set(cache, QSize(qRound(71 * scale), qRound(96 * scale)), 1.0);
        peak = std::max(peak, cache.bytes());
    }
    std::printf("Drag resize through 41 sizes: %.0f ms in all, peak cache memory %.2f MiB\n",
                milliseconds_since(start), static_cast<double>(peak) / (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    report_render_times();
    report_memory();
    return 0;
}
