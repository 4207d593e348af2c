/*
 * Drives a settings screen through simulated clicks and checks what comes of them in the coin
 * balance, leaderboard client, log, delegate and desktop. A shared fixture builds the
 * collaborators afresh for each test; a test then arranges its conditions, calls open() to put the
 * screen above a plain first one, and clicks rows by object name or overlay buttons by title.
 * Sign-in and handler registration come before open(), so the screen starts with those conditions
 * in place. Results that may arrive through the event loop are waited for, and exact lists or
 * absences are then compared. Two parameterized suites run the same steps over tables of reset and
 * share choices.
 */
#include "ActionSheet.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "ComposeViewController.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "GameCenterIds.h"
#include "LeaderboardClient.h"
#include "LeaderboardWaits.h"
#include "LogCapture.h"
#include "OverlayButtons.h"
#include "QStringPrinter.h"
#include "RecordingLeaderboardDelegate.h"
#include "ScreenWindow.h"
#include "SettingsKeys.h"
#include "SettingsScreen.h"
#include "ShareContent.h"
#include "SettingsStore.h"
#include "TempDesktop.h"
#include "TempProfile.h"
#include "Zolvane.h"
#include "ZolvaneKeys.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString &fiveStories = GameCenterIds::fiveStoriesAchievement;
const QString &tenStories = GameCenterIds::tenStoriesAchievement;

// The settings screen in its window over a temporary profile holding 80
// coins, on a desktop of the test's own, with a recording delegate on the
// leaderboard client to see what the screen reported.
class SettingsScreenTest : public ::testing::Test
{
protected:
    SettingsScreenTest()
    {
        // Nothing listens there: the rating prompt's lookups fail at once.
        rating.configuration().lookupHost = QStringLiteral("127.0.0.1:1");
        rating.configuration().ratingsHost = QStringLiteral("itunes.apple.com");
        // Member initializers have already run, so coins exists before the 80 is stored. The
        // balance tests therefore depend on this value being picked up afterwards, by the time
        // open() builds the screen.
        store.setInteger(SettingsKeys::userMoney, 80);
        store.synchronize();
        leaderboard.setUp();
        leaderboard.setDelegate(&reports);
    }

    // Ownership of both screens moves away from here, leaving title and screen as plain observing
    // pointers. The first screen must be the window's root before it can present the settings
    // screen over it. Nothing else sets these pointers, so click() and balanceShown() need open()
    // to have run.
    void open(const DeviceProfile &device = DeviceProfile::phone())
    {
        window = std::make_unique<ScreenWindow>(device);
        auto first = std::make_unique<Screen>();
        title = first.get();
        window->setRootViewController(std::move(first));
        window->show();
        auto settings =
            std::make_unique<SettingsScreen>(store, coins, bundle, leaderboard, rating, shareContent, device);
        screen = settings.get();
        title->presentViewController(std::move(settings), false);
    }
    // Clearing comes after settle(), so calls recorded during sign-in are dropped and later tests
    // can compare the whole list of reports exactly.
    void signIn()
    {
        ASSERT_TRUE(signInAndWait(leaderboard, QStringLiteral("Ada")));
        settle();
        reports.clear();
    }
    // Handles the events pending now and returns without waiting for later ones, which is why
    // results that may take longer use qWaitFor.
    static void settle() { QCoreApplication::processEvents(); }

    // The player taps a row of the list, or a button of the overlay showing.
    void click(const QString &name)
    {
        // The name is the Qt object name, not the caption. A failed ASSERT leaves only this
        // helper, so the calling test carries on with the failure recorded.
        auto *button = screen->findChild<QPushButton *>(name);
        ASSERT_TRUE(button) << "no " << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    QWidget *overlay() const { return window->overlays().current(); }
    // The parameter hides the title member, so here the word means the button's caption. The
    // overlay is looked up at each call, so this acts on whichever one is current.
    void tap(const QString &title)
    {
        ASSERT_TRUE(overlay()) << "nothing shows to tap " << title.toStdString() << " on";
        QPushButton *button = buttonTitled(overlay(), title);
        ASSERT_TRUE(button) << "no button " << title.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    QString balanceShown() const { return screen->findChild<QPushButton *>(QStringLiteral("moneyLabel"))->text(); }

    // Declaration order matters: profile supplies paths to store and leaderboard, store goes into
    // coins, and bundle into shareContent and rating. Destruction runs in reverse, so window and
    // the screens it owns go before the objects handed to the settings screen.
    TempDesktop desktop;
    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    CoinBalance coins{store};
    Bundle bundle = Bundle::shipped();
    ShareContent shareContent{QUrl(QStringLiteral("https://apps.apple.com/us/search?term=Quorrin")), bundle};
    LeaderboardClient leaderboard{profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path())};
    Zolvane rating{store, coins, bundle,
                   ZolvaneConfiguration::forApplication(QStringLiteral("Quorrin"), QStringLiteral("com.quorrin.Quorrin"),
                                                        QStringLiteral("1.0"))};
    RecordingLeaderboardDelegate reports;
    std::unique_ptr<ScreenWindow> window;
    Screen *title = nullptr;
    SettingsScreen *screen = nullptr;
};

TEST_F(SettingsScreenTest, ShowsTheBalanceAndFollowsItsUpdates)
{
    open();
    EXPECT_EQ(balanceShown(), CoinBalance::buttonTitle(80));
    // The screen is already open, so 80 + 20 = 100 must reach the label without reopening it.
    coins.change(20);
    EXPECT_EQ(balanceShown(), CoinBalance::buttonTitle(100));
}

TEST_F(SettingsScreenTest, TheBackControlReturnsToTheFirstScreen)
{
    open();
    ASSERT_EQ(window->topScreen(), screen);
    click(QStringLiteral("backButton"));
    // The return is waited for because it need not be complete when click() comes back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->topScreen() == title; }));
}

struct ResetCase
{
    // Also becomes the test's name suffix through the generator lambda, so it must be unique in
    // the table and use only letters, digits and underscores.
    const char *name;
    bool signedIn;
    QString button;
    // Percentage expected for fiveStories, which each case first reports at 100: 0 after a reset,
    // 100 if nothing was cleared.
    double progressAfter;
    bool errorLogged;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResetCase. Failures then show the case name instead of raw bytes.
void PrintTo(const ResetCase &sample, std::ostream *out)
{
    *out << sample.name;
}

class SettingsReset : public SettingsScreenTest, public ::testing::WithParamInterface<ResetCase>
{
};

// The reset asks first; only a confirmed reset while the service is there
// clears the achievements, and a failed one is only logged.
TEST_P(SettingsReset, ClearsAchievementsOnlyWhenConfirmedAndAvailable)
{
    if (GetParam().signedIn)
        signIn();
    // Runs signed in or not, so all cases start from the same progress and a kept 100 can be told
    // from a cleared 0.
    leaderboard.reportAchievement(fiveStories, 100.0, true);
    settle();
    open();
    LogCapture log;

    click(QStringLiteral("resetAchievements"));
    auto *sheet = qobject_cast<ActionSheet *>(overlay());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Really Reset ALL Achievements?"));
    EXPECT_EQ(buttonTitles(sheet), QStringList({"Reset Achievements", "Cancel"}));
    tap(GetParam().button);

    const QString errorLine = QStringLiteral("Error Resetting Achievements: GameCenter Unavailable");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return leaderboard.achievementProgress(fiveStories) == GetParam().progressAfter
               && LogCapture::contains(errorLine) == GetParam().errorLogged;
    }));
    // For the cancelled case the awaited condition holds from the start, so the wait ends at once.
    // Handling pending events and checking again catches a reset or log line that comes late.
    settle();
    EXPECT_EQ(leaderboard.achievementProgress(fiveStories), GetParam().progressAfter);
    EXPECT_EQ(LogCapture::contains(errorLine), GetParam().errorLogged);
    EXPECT_EQ(overlay(), nullptr) << "nothing shows on this screen";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SettingsReset,
    ::testing::Values(ResetCase{"Cancelled", true, QStringLiteral("Cancel"), 100.0, false},
                      ResetCase{"Confirmed", true, QStringLiteral("Reset Achievements"), 0.0, false},
                      ResetCase{"ConfirmedWhileSignedOut", false, QStringLiteral("Reset Achievements"), 100.0, true}),
    [](const auto &info) { return info.param.name; });

TEST_F(SettingsScreenTest, ReportAchievementFirstEarnsTheFirstThenCompletesTheSecond)
{
    signIn();
    open();
    LogCapture log;

    click(QStringLiteral("reportAchievement"));
    EXPECT_EQ(leaderboard.achievementProgress(fiveStories), 100.0);
    EXPECT_EQ(leaderboard.achievementProgress(tenStories), 50.0);
    EXPECT_TRUE(LogCapture::contains(
        QStringLiteral("Achievement One Progress: 100.000000 | Achievement Two Progress: 50.000000")));
    // Progress is readable straight after the click, but the delegate calls are waited for. Both
    // must arrive before the list is compared and cleared, or a late one would count towards the
    // second click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.calls().size() == 2; }));
    EXPECT_EQ(reports.calls(), QStringList({QStringLiteral("achievementReported %1 100").arg(fiveStories),
                                            QStringLiteral("achievementReported %1 50").arg(tenStories)}));
    reports.clear();

    click(QStringLiteral("reportAchievement"));
    EXPECT_EQ(leaderboard.achievementProgress(fiveStories), 100.0);
    EXPECT_EQ(leaderboard.achievementProgress(tenStories), 100.0);
    EXPECT_TRUE(LogCapture::contains(
        QStringLiteral("Achievement One Progress: 100.000000 | Achievement Two Progress: 100.000000")));
    // The first achievement is already at 100, so only the second, going from 50 to 100, is
    // reported. Waiting for one call and then settling gives an unwanted extra call the chance to
    // show up in the exact comparison.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.calls().isEmpty(); }));
    settle();
    EXPECT_EQ(reports.calls(), QStringList{QStringLiteral("achievementReported %1 100").arg(tenStories)});
}

TEST_F(SettingsScreenTest, ReportScoreReportsOneMoreThanTheBestEachTime)
{
    signIn();
    open();
    // Each click builds on the score left by the one before: the first gives 1, then 1 + 1 = 2,
    // then 2 + 1 = 3.
    for (const qint32 expected : {1, 2, 3}) {
        click(QStringLiteral("reportScore"));
        EXPECT_EQ(leaderboard.bestScore(GameCenterIds::highScoresLeaderboard), expected);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.calls().size() == 3; }));
    EXPECT_EQ(reports.calls(), QStringList({"scoreReported 1", "scoreReported 2", "scoreReported 3"}));
}

TEST_F(SettingsScreenTest, LoadingChallengesLogsWhatCame)
{
    signIn();
    open();
    LogCapture log;
    click(QStringLiteral("loadChallenges"));
    // With no challenges and no error, the list is logged as empty parentheses and the error as
    // (null).
    EXPECT_TRUE(QTest::qWaitFor([] { return LogCapture::contains(QStringLiteral("GC Challenges: () | Error: (null)")); }));
}

struct ShareCase
{
    const char *name;
    QString row;
    // Whether a handler for https is registered; without one, posting opens no page.
    bool browser;
    QString button;
    int pagesOpened;
};

void PrintTo(const ShareCase &sample, std::ostream *out)
{
    *out << sample.name;
}

class SettingsShare : public SettingsScreenTest, public ::testing::WithParamInterface<ShareCase>
{
};

TEST_P(SettingsShare, NeverChangesTheBalance)
{
    if (GetParam().browser)
        desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
    open();

    click(GetParam().row);
    ASSERT_TRUE(qobject_cast<ComposeViewController *>(overlay()));
    tap(GetParam().button);

    EXPECT_EQ(overlay(), nullptr) << "no alert follows";
    // The expected count is both the argument and the value compared. Posting with a browser gives
    // 1; cancelling, or posting without one, gives 0.
    EXPECT_EQ(desktop.opened(GetParam().pagesOpened).size(), GetParam().pagesOpened);
    EXPECT_EQ(coins.balance(), 80);
    EXPECT_EQ(balanceShown(), CoinBalance::buttonTitle(80));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SettingsShare,
    ::testing::Values(ShareCase{"FacebookPosted", QStringLiteral("shareFB"), true, QStringLiteral("Post"), 1},
                      ShareCase{"TwitterCancelled", QStringLiteral("shareTwitter"), true, QStringLiteral("Cancel"), 0},
                      ShareCase{"TwitterPostedWithoutABrowser", QStringLiteral("shareTwitter"), false,
                                QStringLiteral("Post"), 0}),
    [](const auto &info) { return info.param.name; });

// The rate row opens the store's ratings page; only the prompt's own "Rate
// It Now" pays.
TEST_F(SettingsScreenTest, RateOpensTheRatingsPageAndPaysNothing)
{
    desktop.registerHandler(QStringLiteral("itms-apps"), QStringLiteral("Store"));
    // Stored before the click because the opened address must end with this number.
    store.setInteger(ZolvaneKeys::appStoreID, 987654321);
    open();

    click(QStringLiteral("rateApp"));

    const QStringList opened = desktop.opened(1);
    // Stops the test on an empty list, since front() below needs an element.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().startsWith(QLatin1String("itms-apps://")));
    EXPECT_TRUE(opened.front().endsWith(QLatin1String("id=987654321")));
    EXPECT_EQ(coins.balance(), 80);
    // Using the row must not mark this version as rated, just as it must leave the 80 coins alone.
    EXPECT_FALSE(store.valueForKey(ZolvaneKeys::ratedVersionChecked));
}

} // namespace
