#include "SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>

// What the settings store's synchronize costs next to the least a durable
// write can cost on the same disk: one write() and fsync() of a small file in
// the same folder. Every answered blank pays for one synchronize, so it must
// stay close to that floor.
//
// A shared disk's speed drifts by an order of magnitude from one second to
// the next, so two benchmarks run one after the other can disagree about the
// ratio; the paired benchmark does one of each per iteration and reports the
// ratio of their sums, which the drift cannot skew.

namespace {

QTemporaryDir &benchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// A store the size a played-through game leaves: about a key per blank.
std::unique_ptr<SettingsStore> playedStore()
{
    auto store = std::make_unique<SettingsStore>(benchFolder().filePath(QStringLiteral("settings.sqlite")));
    for (int pack = 1; pack <= 5; ++pack) {
        for (int story = 0; story < 25; ++story) {
            for (int blank = 1; blank <= 10; ++blank)
                store->setBool(QStringLiteral("gameProgressionPack%1Story%2Label%3").arg(pack).arg(story).arg(blank),
                               true);
        }
    }
    store->setInteger(QStringLiteral("userMoneyKEY"), 80);
    store->synchronize();
    return store;
}

// One small record rewritten in place and flushed, as cheaply as a durable
// write gets.
class PlainFile
{
public:
    PlainFile()
        : fd(::open(QFile::encodeName(benchFolder().filePath(QStringLiteral("plain.bin"))).constData(),
                    O_WRONLY | O_CREAT | O_TRUNC, 0600))
    {
    }
    ~PlainFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    PlainFile(const PlainFile &) = delete;
    PlainFile &operator=(const PlainFile &) = delete;

    bool isOpen() const { return fd >= 0; }
    bool writeDurably()
    {
        ++record[0];
        return ::pwrite(fd, record, sizeof record, 0) == ssize_t(sizeof record) && ::fsync(fd) == 0;
    }

private:
    const int fd;
    char record[64] = {};
};

void synchronizeOneChangedKey(benchmark::State &state)
{
    const auto store = playedStore();
    for (auto _ : state) {
        store->addToInteger(QStringLiteral("userMoneyKEY"), 2);
        if (!store->synchronize())
            state.SkipWithError("synchronize failed");
    }
}
BENCHMARK(synchronizeOneChangedKey)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Every read first asks the file whether another process committed, so a
// read costs a little more than a map lookup.
void readOneKey(benchmark::State &state)
{
    const auto store = playedStore();
    const QString key = QStringLiteral("gameProgressionPack3Story12Label5");
    for (auto _ : state)
        benchmark::DoNotOptimize(store->boolForKey(key));
}
BENCHMARK(readOneKey);

void writeAndFsyncSmallFile(benchmark::State &state)
{
    PlainFile file;
    if (!file.isOpen())
        state.SkipWithError("cannot create the plain file");
    for (auto _ : state) {
        if (!file.writeDurably())
            state.SkipWithError("write or fsync failed");
    }
}
BENCHMARK(writeAndFsyncSmallFile)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void synchronizeAgainstFsyncPaired(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const auto store = playedStore();
    PlainFile file;
    if (!file.isOpen())
        state.SkipWithError("cannot create the plain file");
    double storeSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        store->addToInteger(QStringLiteral("userMoneyKEY"), 2);
        const bool synchronized = store->synchronize();
        const auto middle = Clock::now();
        const bool written = file.writeDurably();
        const auto end = Clock::now();
        if (!synchronized || !written)
            state.SkipWithError("synchronize, write or fsync failed");
        storeSeconds += std::chrono::duration<double>(middle - start).count();
        plainSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double microseconds = 1e6;
    state.counters["synchronize_us"] = benchmark::Counter(storeSeconds * microseconds, benchmark::Counter::kAvgIterations);
    state.counters["fsync_us"] = benchmark::Counter(plainSeconds * microseconds, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plainSeconds > 0 ? storeSeconds / plainSeconds : 0.0;
}
BENCHMARK(synchronizeAgainstFsyncPaired)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(4.0);

} // namespace

BENCHMARK_MAIN();
