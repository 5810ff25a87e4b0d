// The settings store: a new best score (its 17 keys) saved as one change,
// against the same keys saved one at a time as the game once did, on stores
// of 0, 10,000 and 100,000 other keys (about 10 MB). Runs in a temporary
// home, never on the player's own store.

#include "store/settings_store.h"
#include "engine/high_scores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace velanor;

// A store holding `keys` more keys of 100 bytes each.
std::unique_ptr<qt_settings_store> padded_store(long keys)
{
    const QString file = qt_settings_store().file_name();
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return nullptr;
    out.write("[setting]\n");
    for (long i = 0; i < keys; ++i)
        out.write(("pad" + std::to_string(i) + "=" + std::string(90, 'x') + "\n").c_str());
    out.close();
    return std::make_unique<qt_settings_store>();
}

void entry_as_one_change(benchmark::State& state)
{
    auto store = padded_store(state.range(0));
    i16 score = 1;
    for (auto _ : state)
        enter_high_score(*store, 1, score++, "Ann", "1 May");
}
BENCHMARK(entry_as_one_change)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same keys, each its own save.
void entry_as_separate_saves(benchmark::State& state)
{
    auto store = padded_store(state.range(0));
    for (auto _ : state)
        for (int place = 5; place >= 1; --place)
            for (const std::string& key :
                 {keys::high_score(place), keys::high_score_name(place), keys::high_score_date(place)})
                store->save_setting(key, "x");
}
BENCHMARK(entry_as_separate_saves)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
