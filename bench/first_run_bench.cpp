// What the first run adds to a launch: filling a fresh store from the
// shipped packs (a false progress key for every blank), durably.
#include "Bundle.h"
#include "FirstRun.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_FirstRunWithShippedPacks(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir profile;
        {
            SettingsStore store(profile.filePath(QStringLiteral("settings.sqlite")));
            state.ResumeTiming();
            FirstRun::runIfNeeded(store, Bundle::shipped());
            state.PauseTiming();
            state.counters["keys"] = double(store.keys().size());
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRunWithShippedPacks)->Unit(benchmark::kMillisecond)->Iterations(5);

// A later launch only reads one key.
static void BM_LaterLaunch(benchmark::State &state)
{
    QTemporaryDir profile;
    SettingsStore store(profile.filePath(QStringLiteral("settings.sqlite")));
    FirstRun::runIfNeeded(store, Bundle::shipped());
    for (auto _ : state)
        FirstRun::runIfNeeded(store, Bundle::shipped());
}
BENCHMARK(BM_LaterLaunch)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
