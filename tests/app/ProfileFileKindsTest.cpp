#include "NotAFile.h"
#include "QStringPrinter.h"
#include "QuorrinRun.h"
#include "RunningGame.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Where the game reads: each file of the profile (SQLite's files beside a
// store among them) and an author's pack given with --packs. The profile's
// services.ini is left to ServiceSettingsTest: without it, the game of a
// test would look itself up in the real store.
enum class Folder { Profile, Packs };

struct ReadFile
{
    const char *name;
    Folder folder = Folder::Profile;
};

const ReadFile filesTheGameReads[] = {
    {"settings.sqlite"},
    {"settings.sqlite-wal"},
    {"settings.sqlite-shm"},
    {"leaderboard.sqlite"},
    {"leaderboard.sqlite-wal"},
    {"leaderboard-service.sqlite"},
    {"leaderboard-service.sqlite-shm"},
    {"window-scale.json"},
    {"push-device.json"},
    {"push-installation.json"},
    {"storiesData1.plist", Folder::Packs},
};

struct Planting
{
    ReadFile file;
    NotAFile kind;
};

std::string nameOf(const Planting &planting)
{
    std::string name = std::string(planting.kind.name) + "_as_" + planting.file.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

std::vector<Planting> plantings()
{
    std::vector<Planting> all;
    for (const ReadFile &file : filesTheGameReads) {
        for (const NotAFile &kind : notAFileKinds())
            all.push_back({file, kind});
    }
    return all;
}

// The most the game may hold in memory: a device read as a file used to
// take gigabytes.
constexpr qint64 memoryBoundKiB = 200 * 1024;

// The largest resident size the process has reached, from the kernel's own
// count; -1 when it cannot be read.
qint64 peakMemoryKiB(qint64 processId)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A line of the log that names the file and says why it was refused.
bool refusalLogged(const QString &log, const Planting &planting)
{
    const QStringList lines = log.split(QLatin1Char('\n'));
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
        return line.contains(QLatin1String(planting.file.name)) && line.contains(planting.kind.description);
    });
}

class NotAFileWhereTheGameReads : public ::testing::TestWithParam<Planting>
{
protected:
    void SetUp() override
    {
        const ReadFile &file = GetParam().file;
        RunningGame::keepLookupsLocal(profile.path());
        const TempProfile &folder = file.folder == Folder::Packs ? packs : profile;
        ASSERT_TRUE(GetParam().kind.plant(folder.file(QLatin1String(file.name))));
    }

    TempProfile profile;
    TempProfile packs;
};

// A pipe or a device in the place of any file the game reads: the game still
// reaches its first screen (the time allowed only tells a hang from a slow
// start), says which file it refused and why, stays within its memory, and
// ends when the desktop asks it to.
TEST_P(NotAFileWhereTheGameReads, TheGameStartsSaysWhichFileItRefusedAndEndsWhenAsked)
{
    RunningGame game(QStringLiteral(QUORRIN_EXECUTABLE),
                     {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("--profile"),
                      profile.path(), QStringLiteral("--packs"), packs.path()},
                     withoutADisplay());
    ASSERT_TRUE(game.reachesFirstScreen()) << qPrintable(game.log);
    const qint64 peak = peakMemoryKiB(game.processId());
    EXPECT_TRUE(game.end()) << qPrintable(game.log);

    EXPECT_TRUE(refusalLogged(game.log, GetParam())) << qPrintable(game.log);
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, memoryBoundKiB);
}

INSTANTIATE_TEST_SUITE_P(EachFileAndKind, NotAFileWhereTheGameReads, ::testing::ValuesIn(plantings()),
                         [](const auto &info) { return nameOf(info.param); });

// The command that reads the store says which file it refused, and ends.
TEST(NotAFileWhereTheCommandsRead, DefaultsReadSaysWhichFileItRefusedAndEnds)
{
    for (const char *name : {"settings.sqlite", "settings.sqlite-wal"}) {
        for (const NotAFile &kind : notAFileKinds()) {
            const Planting planting{{name}, kind};
            SCOPED_TRACE(nameOf(planting));
            TempProfile profile;
            ASSERT_TRUE(kind.plant(profile.file(QLatin1String(name))));

            const QuorrinRun run = runQuorrin(
                {QStringLiteral("defaults"), QStringLiteral("read"), QStringLiteral("--profile"), profile.path()},
                withoutADisplay());
            EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
            EXPECT_TRUE(refusalLogged(run.err, planting)) << qPrintable(run.err);
        }
    }
}

} // namespace
