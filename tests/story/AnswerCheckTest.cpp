#include "StoryScreenHarness.h"

#include "BalanceButton.h"
#include "GameCenterIds.h"
#include "LeaderboardWaits.h"
#include "RecordingLeaderboardDelegate.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

// The reports that reached the leaderboard, once its answers have come back.
QStringList reportsHeardBy(const RecordingLeaderboardDelegate &delegate)
{
    QTest::qWait(50);
    QStringList reports = delegate.calls();
    reports.removeIf([](const QString &call) {
        return !call.startsWith(QStringLiteral("score")) && !call.startsWith(QStringLiteral("achievement"));
    });
    return reports;
}

class AnswerCheck : public ::testing::Test
{
protected:
    AnswerCheck()
    {
        screen.store.setInteger(SettingsKeys::userMoney, 80);
        screen.leaderboard.setDelegate(&reports);
    }
    QStringList reported() { return reportsHeardBy(reports); }

    StoryScreenHarness screen{playPacks};
    RecordingLeaderboardDelegate reports;
};

TEST_F(AnswerCheck, TheAnswerInAnyCaseIsRecordedAtItsLastKeystroke)
{
    screen.open(1, 0);
    screen.type(1, QStringLiteral("Ca"));
    EXPECT_TRUE(screen.blank(1)->isEnabled());
    EXPECT_EQ(screen.balance(), 80);

    QTest::keyClick(screen.blank(1), Qt::Key_T);

    EXPECT_FALSE(screen.blank(1)->isEnabled());
    EXPECT_EQ(screen.blank(1)->text(), QStringLiteral("Cat"));
    EXPECT_FALSE(screen.child(QStringLiteral("solveButton"))->isVisible());
    // Balance, score and progress: committed, and shown at once.
    SettingsStore reopened(screen.profile.file(QStringLiteral("settings.sqlite")));
    EXPECT_EQ(reopened.integerForKey(SettingsKeys::userMoney), 82);
    EXPECT_EQ(reopened.integerForKey(SettingsKeys::userScore), 1);
    EXPECT_TRUE(reopened.boolForKey(SettingsKeys::progressKey(1, 0, 1)));
    EXPECT_FALSE(reopened.boolForKey(SettingsKeys::progressKey(1, 0, 2)));
    EXPECT_EQ(screen.child<BalanceButton>(QStringLiteral("moneyLabel"))->text().trimmed(), QStringLiteral("82"));
    EXPECT_EQ(reported(), QStringList{QStringLiteral("scoreSaved 1")});
}

TEST_F(AnswerCheck, AnythingButTheWordItselfLeavesTheBlankOpen)
{
    screen.open(1, 0);
    screen.type(1, QStringLiteral("ca"));
    QTest::keyClick(screen.blank(1), Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("cat "));
    QTest::keyClick(screen.blank(1), Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(screen.blank(1)->text(), QStringLiteral("cat "));
    EXPECT_TRUE(screen.blank(1)->isEnabled());
    EXPECT_EQ(screen.balance(), 80);
    EXPECT_EQ(reported(), QStringList());
}

TEST_F(AnswerCheck, CompletingAStoryEnablesNextAndCountsIt)
{
    screen.store.setInteger(SettingsKeys::userAchievement, 2);
    screen.open(1, 0);
    screen.type(1, QStringLiteral("cat"));
    EXPECT_FALSE(screen.child(QStringLiteral("nextButton"))->isEnabled());
    screen.type(2, QStringLiteral("snow"));

    EXPECT_TRUE(screen.child(QStringLiteral("nextButton"))->isEnabled());
    EXPECT_EQ(screen.store.integerForKey(SettingsKeys::userAchievement), 3);
    EXPECT_EQ(screen.balance(), 84);
    EXPECT_EQ(screen.overlay(), nullptr);
}

// The fifth completed story earns its achievement, sent again at every later
// check of the screen until another story is completed.
TEST_F(AnswerCheck, TheLastStoryCompletesThePackOnceAndAchievementsFollowTheCount)
{
    screen.store.setInteger(SettingsKeys::userAchievement, 4);
    screen.open(1, 3);
    screen.type(1, QStringLiteral("owl"));

    EXPECT_FALSE(screen.child(QStringLiteral("nextButton"))->isEnabled());
    EXPECT_TRUE(screen.store.boolForKey(SettingsKeys::packIsComplete(1)));
    EXPECT_EQ(screen.alertTitle(), QStringLiteral("Story Complete"));
    EXPECT_EQ(screen.alert()->buttonTitleAtIndex(0), QStringLiteral("Close"));
    EXPECT_EQ(screen.alert()->buttonTitleAtIndex(1), QStringLiteral("Level Select"));
    EXPECT_EQ(reported(), (QStringList{"scoreSaved 1", "achievementSaved complete5levelsquorrin1 100"}));
    screen.tap(QStringLiteral("Close"));

    // Played again: the pack is complete already, so no second alert.
    screen.store.setBool(SettingsKeys::progressKey(1, 3, 1), false);
    screen.viewController->createTextView();
    reports.clear();
    screen.type(1, QStringLiteral("x"));
    EXPECT_EQ(reported(), QStringList{QStringLiteral("achievementSaved complete5levelsquorrin1 100")});
    QTest::keyClick(screen.blank(1), Qt::Key_Backspace);
    screen.type(1, QStringLiteral("owl"));
    EXPECT_EQ(screen.overlay(), nullptr);
    EXPECT_EQ(screen.store.integerForKey(SettingsKeys::userAchievement), 6);
}

// Each completion is counted on top of the stories completed before; the
// score sent is the one the answer makes, whatever the score was.
TEST_F(AnswerCheck, ACompletedStoryEarnsTheAchievementItsCountReaches)
{
    struct Case
    {
        int storiesBefore;
        int scoreBefore;
        QStringList reports;
    };
    const Case cases[] = {
        {4, 0, {"scoreSaved 1", "achievementSaved complete5levelsquorrin1 100"}},
        {9, 41, {"scoreSaved 42", "achievementSaved complete10levelsquorrin1 100"}},
        {19, 230, {"scoreSaved 231", "achievementSaved complete20levelsquorrin1 100"}},
        {7, 12, {"scoreSaved 13"}},
        {20, 5, {"scoreSaved 6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.storiesBefore);
        StoryScreenHarness played{playPacks};
        RecordingLeaderboardDelegate heard;
        played.leaderboard.setDelegate(&heard);
        played.store.setInteger(SettingsKeys::userAchievement, c.storiesBefore);
        played.store.setInteger(SettingsKeys::userScore, c.scoreBefore);
        played.open(1, 3);
        played.type(1, QStringLiteral("owl"));

        EXPECT_EQ(reportsHeardBy(heard), c.reports);
        EXPECT_EQ(played.store.integerForKey(SettingsKeys::userAchievement), c.storiesBefore + 1);
        EXPECT_EQ(played.store.integerForKey(SettingsKeys::userScore), c.scoreBefore + 1);
    }
}

// Signed in, the answer's score reaches the service's board.
TEST_F(AnswerCheck, TheScoreAnAnswerMakesReachesTheBoard)
{
    ASSERT_TRUE(signInAndWait(screen.leaderboard, QStringLiteral("Ada")));
    screen.store.setInteger(SettingsKeys::userScore, 41);
    screen.open(1, 0);
    screen.type(1, QStringLiteral("cat"));

    EXPECT_EQ(reported(), QStringList{QStringLiteral("scoreReported 42")});
    std::optional<QList<LeaderboardEntry>> board;
    screen.leaderboard.loadLeaderboardEntries(
        GameCenterIds::highScoresLeaderboard,
        [&](const QList<LeaderboardEntry> &entries, const std::optional<LeaderboardError> &) { board = entries; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.has_value(); }));
    ASSERT_EQ(board->size(), 1);
    EXPECT_EQ(board->first().displayName, QStringLiteral("Ada"));
    EXPECT_EQ(board->first().value, 42);
}

TEST_F(AnswerCheck, ANewScreenReportsNoAchievementBeforeItsFirstCompletion)
{
    screen.store.setInteger(SettingsKeys::userAchievement, 5);
    screen.open(1, 0);
    screen.type(1, QStringLiteral("dog"));
    EXPECT_EQ(reported(), QStringList());
}

TEST_F(AnswerCheck, ARecordThatLostItsAnswerTakesTheFirstChange)
{
    screen.open(1, 2);
    screen.type(1, QStringLiteral("x"));
    EXPECT_FALSE(screen.blank(1)->isEnabled());
    EXPECT_EQ(screen.balance(), 82);
}

// A story with more blanks than the solve view's first letter-box tag: each
// blank is still its own.
TEST_F(AnswerCheck, EveryBlankOfALongStoryIsAnsweredOnItsOwn)
{
    screen.open(1, 1);
    ASSERT_EQ(screen.blanks().size(), 23);
    screen.type(23, QStringLiteral("www"));
    screen.type(22, QStringLiteral("wvv"));
    EXPECT_FALSE(screen.blank(22)->isEnabled());
    EXPECT_FALSE(screen.blank(23)->isEnabled());
    EXPECT_TRUE(screen.blank(21)->isEnabled());
    EXPECT_EQ(screen.balance(), 84);
}

} // namespace
