#include "Bundle.h"
#include "DeviceProfile.h"
#include "FileModes.h"
#include "Game.h"
#include "LocalStoreLookups.h"
#include "QStringPrinter.h"
#include "QuorrinRun.h"
#include "RunningGame.h"
#include "TempProfile.h"
#include "WindowScale.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every file in the folder, by name, that is not a regular file of its
// owner's alone (mode 0600).
QStringList filesOpenToOthers(const QString &folder)
{
    QStringList open;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        if (fileTypeAt(path) != S_IFREG || permissionBitsAt(path) != 0600)
            open.append(QStringLiteral("%1 (%2)").arg(name).arg(permissionBitsAt(path), 0, 8));
    }
    return open;
}

// A profile folder the player made themselves, open for every local user to
// look into, and a umask that lets files be read by all: only the game's own
// care keeps its files private.
class PrivateFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousUmask = ::umask(022);
        ASSERT_TRUE(QFile::setPermissions(profile.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                              | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                              | QFileDevice::ExeOther));
        ASSERT_EQ(permissionBitsAt(profile.path()), mode_t(0755));
    }
    void TearDown() override { ::umask(previousUmask); }

    TempProfile profile;
    mode_t previousUmask = 0;
};

// The real game's first run, looked at while it plays (SQLite's log and
// shared memory are there then) and after it ended.
TEST_F(PrivateFiles, AfterARealFirstRunEveryFileOfTheProfileIsThePlayersAlone)
{
    // The player's own overrides, kept private by the player: only what the
    // game makes is in question.
    RunningGame::keepLookupsLocal(profile.path());
    ASSERT_TRUE(QFile::setPermissions(profile.file(QStringLiteral("services.ini")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        RunningGame game(QStringLiteral(QUORRIN_EXECUTABLE),
                         {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("--profile"),
                          profile.path()},
                         withoutADisplay());
        ASSERT_TRUE(game.reachesFirstScreen()) << qPrintable(game.log);
        ASSERT_TRUE(QFile::exists(profile.file(QStringLiteral("settings.sqlite-wal"))));
        EXPECT_EQ(filesOpenToOthers(profile.path()), QStringList());
        ASSERT_TRUE(game.end()) << qPrintable(game.log);
    }
    for (const char *name : {"settings.sqlite", "leaderboard.sqlite", "leaderboard-service.sqlite", "push-device.json"})
        EXPECT_TRUE(QFile::exists(profile.file(QLatin1String(name)))) << name;
    EXPECT_EQ(filesOpenToOthers(profile.path()), QStringList());
}

// The same for the game's parts put together in a process of their own
// (as the tests do), which never sets the umask the program does.
TEST_F(PrivateFiles, TheGamesPartsMakeTheirFilesThePlayersAloneWithoutTheProgram)
{
    {
        Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
        keepStoreLookupsLocal(game);
        game.start();
        game.leaderboardClient();
        ASSERT_TRUE(game.store().synchronize());
        WindowScale(Profile(profile.path()), DeviceProfile::phone(), QSize(2560, 1400)).remember(2.0);
        EXPECT_EQ(filesOpenToOthers(profile.path()), QStringList());
    }
    for (const char *name : {"settings.sqlite", "leaderboard.sqlite", "leaderboard-service.sqlite", "push-device.json",
                             "window-scale.json"})
        EXPECT_TRUE(QFile::exists(profile.file(QLatin1String(name)))) << name;
    EXPECT_EQ(filesOpenToOthers(profile.path()), QStringList());
}

} // namespace
