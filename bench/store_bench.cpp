// What the settings store costs next to the least the same work can cost:
// a durable synchronize next to one write() and fsync() of a small file on
// the same disk, and a read next to a lookup in a hash of the same keys.
// Every answered blank pays for one synchronize, and a story's layout reads
// a key per blank.
#include "Figures.h"
#include "PlainFile.h"
#include "SettingsStore.h"

#include <QHash>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace {

QTemporaryDir &benchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The keys a played-through game holds: about one per blank.
QStringList playedKeys()
{
    QStringList keys;
    for (int pack = 1; pack <= 5; ++pack) {
        for (int story = 0; story < 25; ++story) {
            for (int blank = 1; blank <= 10; ++blank)
                keys.append(QStringLiteral("gameProgressionPack%1Story%2Label%3").arg(pack).arg(story).arg(blank));
        }
    }
    return keys;
}

std::unique_ptr<SettingsStore> playedStore()
{
    auto store = std::make_unique<SettingsStore>(benchFolder().filePath(QStringLiteral("settings.sqlite")));
    for (const QString &key : playedKeys())
        store->setBool(key, true);
    store->setInteger(QStringLiteral("userMoneyKEY"), 80);
    store->synchronize();
    return store;
}

void synchronizeAgainstFsync(benchmark::State &state)
{
    const auto store = playedStore();
    PlainFile file(benchFolder().filePath(QStringLiteral("plain.bin")));
    if (!file.isOpen())
        state.SkipWithError("cannot create the plain file");
    SideBySide timing(state);
    bool written = true;
    for (auto _ : state) {
        timing.figure([&] {
            store->addToInteger(QStringLiteral("userMoneyKEY"), 2);
            written = store->synchronize() && written;
        });
        timing.anchor([&] { written = file.writeDurably() && written; });
    }
    if (!written)
        state.SkipWithError("synchronize, write or fsync failed");
}

void readAgainstHashLookup(benchmark::State &state)
{
    const auto store = playedStore();
    QHash<QString, QVariant> hash;
    const QStringList keys = playedKeys();
    for (const QString &key : keys)
        hash.insert(key, true);
    // Keys are read in turn so neither side profits from asking for one key
    // over and over.
    constexpr int batch = 1000;
    qsizetype next = 0;
    auto nextKey = [&]() -> const QString & { return keys[next++ % keys.size()]; };
    SideBySide timing(state);
    for (auto _ : state) {
        timing.figure([&] { benchmark::DoNotOptimize(store->boolForKey(nextKey())); }, batch);
        timing.anchor([&] { benchmark::DoNotOptimize(hash.value(nextKey()).toBool()); }, batch);
    }
}

} // namespace

int main(int argc, char **argv)
{
    addFigure("synchronize", {"one durable synchronize", "one write and fsync of a small file", 1.25},
              synchronizeAgainstFsync)
        ->MinTime(4.0);
    addFigure("settings_read", {"one settings read", "one QHash<QString, QVariant> lookup", 5.0},
              readAgainstHashLookup)
        ->MinTime(1.0);
    return runFigures(argc, argv);
}
