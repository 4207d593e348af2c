#include "AppDelegate.h"
#include "BlankFinder.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "Game.h"
#include "LeaderboardClient.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Launch : public ::testing::Test
{
protected:
    QString storePath() const { return profile.file(QStringLiteral("settings.sqlite")); }

    TempProfile profile;
    LeaderboardClient leaderboard{profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path())};
};

TEST_F(Launch, TheFirstLaunchWritesOneProgressKeyPerBlankOfTheShippedPacks)
{
    SettingsStore store(storePath());
    EXPECT_TRUE(AppDelegate(store, Bundle::main(), leaderboard).applicationDidFinishLaunching());

    // The blanks as the story screen counts them, in the text.
    qsizetype blanks = 0;
    for (int pack = 1; pack <= StoryPack::packCount; ++pack) {
        const std::optional<StoryPack> stories = StoryPack::load(pack, Bundle::main());
        ASSERT_TRUE(stories) << "pack " << pack << " ships";
        for (qsizetype s = 0; s < stories->count(); ++s) {
            const qsizetype inText = BlankFinder::findBlanks(stories->record(s).story()).size();
            blanks += inText;
            EXPECT_TRUE(store.valueForKey(SettingsKeys::progressKey(pack, s, inText)));
            EXPECT_FALSE(store.valueForKey(SettingsKeys::progressKey(pack, s, inText + 1)));
        }
    }
    const QStringList keys = store.keys();
    const auto progressKeys = std::count_if(keys.cbegin(), keys.cend(), [](const QString &key) {
        return key.startsWith(QLatin1String("gameProgressionPack"));
    });
    EXPECT_EQ(progressKeys, blanks);
    EXPECT_EQ(store.integerForKey(SettingsKeys::userMoney), 80);
}

TEST_F(Launch, AGarbledStoreIsSetAsideAndTheGameStarts)
{
    QFile garbled(storePath());
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    garbled.write(QByteArray(4096, '\x5a'));
    garbled.close();

    SettingsStore store(storePath());
    Game game(store, Bundle::main(), leaderboard, DeviceProfile::phone());
    game.start();

    ASSERT_FALSE(store.setAsidePath().isEmpty());
    QFile kept(store.setAsidePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, '\x5a')) << "the old file is kept as it was";
    EXPECT_EQ(store.integerForKey(SettingsKeys::userMoney), 80) << "a fresh store was started";

    // The player can open the free pack and read its first story.
    auto *pack1 = game.window().findChild<QPushButton *>(QStringLiteral("pack1"));
    ASSERT_TRUE(pack1);
    QTest::mouseClick(pack1, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game.window().findChildren<QLineEdit *>().isEmpty(); }, 3000));
}

TEST(PlayCommand, WithoutADisplayItSaysWhatToDoInOneSentence)
{
    QProcess quorrin;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    quorrin.setProcessEnvironment(environment);
    TempProfile profile;
    quorrin.start(QStringLiteral(QUORRIN_EXECUTABLE), {QStringLiteral("--profile"), profile.path()});
    ASSERT_TRUE(quorrin.waitForFinished(10000));

    EXPECT_EQ(quorrin.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(quorrin.readAllStandardError()).trimmed();
    EXPECT_TRUE(error.contains(QLatin1String("display"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("xvfb-run"))) << error.toStdString();
    EXPECT_EQ(error.count(QLatin1Char('\n')), 0) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("plugin"))) << error.toStdString();
}

} // namespace
