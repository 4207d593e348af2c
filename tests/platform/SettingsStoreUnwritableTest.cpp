#include "SettingsStore.h"

#include "LogCapture.h"
#include "PrivateMount.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the store told its observer, in order.
struct SaveReports
{
    explicit SaveReports(SettingsStore &store)
    {
        store.setSaveObserver([this](bool saving) { seen.push_back(saving); });
    }
    std::vector<bool> seen;
};

QString keyNumber(int i)
{
    return QStringLiteral("gameProgressionPack2Story%1Label1").arg(i);
}

// A full disk: what was saved stays saved, what could not be saved is kept
// and shown, the player is told once, and it is saved once there is room.
TEST(SettingsStoreUnwritable, AFullDiskLosesNothingAndSavesOnceThereIsRoom)
{
    TempProfile profile;
    PrivateMount mounts;
    if (!mounts.whyNot().isEmpty())
        GTEST_SKIP() << qPrintable(mounts.whyNot());
    ASSERT_TRUE(mounts.mountSmallDisk(profile.path(), 1 << 20)) << qPrintable(mounts.whyNot());
    const QString path = profile.file(SettingsStore::fileNameInProfile());
    {
        SettingsStore store(path);
        store.setInteger("userMoneyKEY", 350);
        ASSERT_TRUE(store.synchronize());
    }
    ASSERT_GT(mounts.fillSmallDisk(), 0);

    LogCapture log;
    {
        // Launched on the full disk, the game still reads the player's store.
        SettingsStore store(path);
        SaveReports reports(store);
        ASSERT_EQ(store.integerForKey("userMoneyKEY"), 350);
        EXPECT_EQ(store.setAsidePath(), QString());

        store.setInteger("userMoneyKEY", 360);
        for (int i = 0; i < 400; ++i)
            store.setString(keyNumber(i), QString(200, QLatin1Char('y')));
        EXPECT_FALSE(store.synchronize());
        EXPECT_FALSE(store.synchronize());
        EXPECT_EQ(reports.seen, std::vector<bool>{false});
        EXPECT_EQ(store.integerForKey("userMoneyKEY"), 360);
        EXPECT_EQ(SettingsStore(path).integerForKey("userMoneyKEY"), 350);

        ASSERT_TRUE(mounts.resizeSmallDisk(8 << 20));
        EXPECT_TRUE(store.synchronize());
        EXPECT_EQ(reports.seen, (std::vector<bool>{false, true}));
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.integerForKey("userMoneyKEY"), 360);
    EXPECT_EQ(reopened.stringForKey(keyNumber(399)), QString(200, QLatin1Char('y')));
    EXPECT_TRUE(LogCapture::contains("commit of 401 changes failed")) << qPrintable(LogCapture::lines().join('\n'));
}

// Copies the store, with whatever of its log files the case keeps, into a
// profile: a store closed cleanly has none; one whose game was killed has
// both; one copied carelessly has its log but not the log's index.
void copyStoreFiles(const QString &from, const QString &to, const QStringList &suffixes)
{
    for (const QString &suffix : QStringList{QString()} + suffixes)
        ASSERT_TRUE(QFile::copy(from + suffix, to + suffix)) << qPrintable(from + suffix);
}

// A read-only folder: the player's store is read wherever SQLite can read it
// safely, writes wait, and once the folder is writable again they are saved;
// writes made without sight of the store are dropped rather than laid over it.
TEST(SettingsStoreUnwritable, AReadOnlyFolderIsReadAndWritesWaitForItToBeWritable)
{
    const struct
    {
        const char *name;
        QStringList suffixes;
        bool readable;
    } cases[] = {
        {"closed cleanly", {}, true},
        {"left by a killed game", {"-wal", "-shm"}, true},
        {"with a log but no index", {"-wal"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile scratch;
        TempProfile profile;
        const QString source = scratch.file(SettingsStore::fileNameInProfile());
        const QString path = profile.file(SettingsStore::fileNameInProfile());
        {
            SettingsStore writer(source);
            writer.setBool("hasRunAppOnceKey", true);
            writer.setInteger("userMoneyKEY", 350);
            ASSERT_TRUE(writer.synchronize());
            if (!c.suffixes.isEmpty())
                copyStoreFiles(source, path, c.suffixes);
        }
        if (c.suffixes.isEmpty())
            copyStoreFiles(source, path, {});

        PrivateMount mounts;
        if (!mounts.whyNot().isEmpty())
            GTEST_SKIP() << qPrintable(mounts.whyNot());
        ASSERT_TRUE(mounts.makeReadOnly(profile.path())) << qPrintable(mounts.whyNot());

        LogCapture log;
        SettingsStore store(path);
        SaveReports reports(store);
        EXPECT_EQ(store.setAsidePath(), QString());
        EXPECT_EQ(store.boolForKey("hasRunAppOnceKey"), c.readable);
        EXPECT_EQ(store.integerForKey("userMoneyKEY"), c.readable ? 350 : 0);
        store.setInteger("userMoneyKEY", store.integerForKey("userMoneyKEY") + 10);
        EXPECT_FALSE(store.synchronize());
        EXPECT_EQ(reports.seen, std::vector<bool>{false});

        ASSERT_TRUE(mounts.makeWritable()) << qPrintable(mounts.whyNot());
        EXPECT_TRUE(store.synchronize());
        EXPECT_EQ(reports.seen, (std::vector<bool>{false, true}));
        EXPECT_EQ(SettingsStore(path).integerForKey("userMoneyKEY"), c.readable ? 360 : 350);
    }
}

} // namespace
