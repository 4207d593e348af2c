#include "BalanceButton.h"
#include "FixtureGame.h"
#include "GameCenterIds.h"
#include "PlayerHands.h"
#include "RewardOffers.h"
#include "RewardedVideoPlayer.h"
#include "ServiceSettings.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

// The whole game as a player meets it, from the title screen on.
class PlayedInGame : public ::testing::Test
{
protected:
    void start() { game = startFixtureGame(profile); }

    template <typename Widget = QWidget>
    Widget *shown(const QString &name) const
    {
        return PlayerHands(*game).shown<Widget>(name);
    }
    void click(const QString &button) { PlayerHands(*game).click(button); }
    QString titleBalance() const
    {
        return game->window().topScreen()->findChild<BalanceButton *>(QStringLiteral("moneyLabel"))->text().trimmed();
    }
    void answer(int blank, const QString &word) { PlayerHands(*game).answer(blank, word); }
    void backToTitle() { PlayerHands(*game).backToTitle(); }

    TempProfile profile;
    std::unique_ptr<Game> game;
};

TEST_F(PlayedInGame, AWatchedVideoPaysThroughTheGameIntoEveryBalance)
{
    QFile services(profile.file(ServiceSettings::fileName()));
    ASSERT_TRUE(services.open(QIODevice::WriteOnly));
    services.write("[RewardedVideo]\n"
                   "applicationId=f3dfc8df07413df4f73ef8c9\n"
                   "applicationSignature=fcd698014efb68fefd19ae3e8e5df28fb36d4e02\n"
                   "reward=10\n");
    services.close();
    start();
    click(QStringLiteral("signInNotNow"));
    EXPECT_EQ(titleBalance(), QStringLiteral("80")) << "the first launch's coins, shown at once";

    click(QStringLiteral("playButton"));
    click(QStringLiteral("pack1"));
    QLineEdit *first = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto blanks = game->window().topScreen()->findChildren<QLineEdit *>();
        first = blanks.isEmpty() ? nullptr : blanks.first();
        return first != nullptr;
    }));
    QTest::mouseClick(first, Qt::LeftButton);
    click(QStringLiteral("solveButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return game->services().rewardedVideo.hasRewardedVideo(RewardOffers::videoLocation); }));
    click(QStringLiteral("playVideoButton"));
    auto *player = shown<RewardedVideoPlayer>(QString());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(game->store().integerForKey(SettingsKeys::userMoney), 80) << "nothing is paid before the end";

    // The video runs to its end.
    auto *clock = player->findChild<QVariantAnimation *>();
    ASSERT_NE(clock, nullptr);
    clock->setCurrentTime(clock->duration());

    ASSERT_TRUE(QTest::qWaitFor([&] { return game->store().integerForKey(SettingsKeys::userMoney) == 90; }));
    SettingsStore onDisk(profile.file(SettingsStore::fileNameInProfile()));
    EXPECT_EQ(onDisk.integerForKey(SettingsKeys::userMoney), 90);
    EXPECT_EQ(shown<BalanceButton>(QStringLiteral("moneyLabel2"))->text().trimmed(), QStringLiteral("90"));
    click(QStringLiteral("closeSolveButton"));
    backToTitle();
    EXPECT_EQ(titleBalance(), QStringLiteral("90"));
}

TEST_F(PlayedInGame, TheLeaderboardsShowWhatThePlayerAnswered)
{
    start();
    QTest::keyClicks(shown<QLineEdit>(QStringLiteral("signInName")), QStringLiteral("Ada"));
    click(QStringLiteral("signInButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->leaderboardClient().isAvailable(); }));

    click(QStringLiteral("playButton"));
    click(QStringLiteral("pack1"));
    answer(1, QStringLiteral("mat"));
    answer(2, QStringLiteral("rain"));
    backToTitle();
    click(QStringLiteral("showLeaderboardButton"));

    QWidget *board = shown(GameCenterIds::highScoresLeaderboard);
    ASSERT_NE(board, nullptr);
    QWidget *own = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *line : board->findChildren<QWidget *>(QStringLiteral("leaderboardEntry")))
            if (line->property("own").toBool())
                own = line;
        return own != nullptr;
    }));
    QStringList words;
    for (const QLabel *label : own->findChildren<QLabel *>())
        words.append(label->text());
    EXPECT_EQ(words, QStringList({QStringLiteral("1"), QStringLiteral("Ada (you)"), QStringLiteral("2")}));
}

} // namespace
