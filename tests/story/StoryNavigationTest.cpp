/*
 * Drives the story screen by clicking its Next, Previous and ask buttons, then checks what the
 * player would see: the story's blanks, the alerts, the coin balance and the place kept in the
 * store. Progress is stored before the screen opens, so that Next works without typing any
 * answers. The rewarded share starts from the same Next presses, because their count is what
 * brings the offer. The ask tests differ in whether the temporary desktop has a handler for the
 * photo app.
 */
#include "StoryScreenHarness.h"

#include "BalanceButton.h"
#include "TempDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Every blank of the play pack's first three stories answered, so Next is
// open on each of them.
void answerFirstStories(SettingsStore &store)
{
    // The number of blanks in stories 0, 1 and 2 of the play pack. These must match the pack, or a
    // story's last blank stays open and Next stays shut.
    const int blanks[] = {2, 23, 1};
    // Progress keys count stories from 0 and blanks from 1, so story 1 gets blanks 1 to 23.
    for (int story = 0; story < 3; ++story) {
        for (int blank = 1; blank <= blanks[story]; ++blank)
            store.setBool(SettingsKeys::progressKey(1, story, blank), true);
    }
}

// Clicks, then waits past the layout delay, so that the checks and the next click meet the new
// story's fields and not the old ones.
void press(StoryScreenHarness &screen, const QString &button)
{
    screen.click(button);
    QTest::qWait(ViewController::layoutDelayMilliseconds + 50);
}

TEST(StoryNavigation, NextAndPreviousMoveThroughThePackAndRememberWhere)
{
    StoryScreenHarness screen(playPacks);
    answerFirstStories(screen.store);
    screen.open(1, 1);

    press(screen, QStringLiteral("prevButton"));
    EXPECT_EQ(screen.store.integerForKey(SettingsKeys::currentStoryCount), 0);
    EXPECT_EQ(screen.blanks().size(), 2);
    EXPECT_FALSE(screen.child(QStringLiteral("prevButton"))->isEnabled());

    // From story 0, three presses pass the answered stories and end on story 3, which has no
    // stored answers.
    press(screen, QStringLiteral("nextButton"));
    press(screen, QStringLiteral("nextButton"));
    press(screen, QStringLiteral("nextButton"));
    EXPECT_EQ(screen.store.integerForKey(SettingsKeys::currentStoryCount), 3);
    EXPECT_FALSE(screen.child(QStringLiteral("nextButton"))->isEnabled());
    EXPECT_TRUE(screen.child(QStringLiteral("prevButton"))->isEnabled());
    EXPECT_EQ(screen.page()->contentOffset(), QPointF(0, 0));

    // A new screen on the same pack opens where the player left.
    screen.open(1, screen.store.integerForKey(SettingsKeys::currentStoryCount));
    // Stories 0 to 2 were answered, so an empty first blank shows that this is story 3.
    EXPECT_EQ(screen.blank(1)->text(), QString());
    EXPECT_EQ(screen.blanks().size(), 1);
}

// The rating prompt counts Next presses; the fifth of its period brings the
// share offer, and the story moves on all the same.
TEST(StoryNavigation, TheFifthNextPressOffersTheShareAndStillMovesOn)
{
    StoryScreenHarness screen(playPacks);
    answerFirstStories(screen.store);
    // With the count at 3, the two presses below become the fourth and the fifth.
    screen.store.setInteger(ZolvaneKeys::eventCount, 3);
    screen.open(1, 0);

    press(screen, QStringLiteral("nextButton"));
    EXPECT_EQ(screen.overlay(), nullptr);
    press(screen, QStringLiteral("nextButton"));
    EXPECT_EQ(screen.alertTitle(), QStringLiteral("Share to Get Coins!"));
    EXPECT_EQ(screen.alert()->message(), QStringLiteral("\r Share us on Facebook or Twitter and get 20 bonus coins!"));
    EXPECT_EQ(screen.store.integerForKey(SettingsKeys::currentStoryCount), 2);
    EXPECT_EQ(screen.blanks().size(), 1);
    ASSERT_TRUE(screen.tap(QStringLiteral("No Thanks")));

    // Going back is not counted and going on is, so the count moves from 5 to 6 and no second
    // offer appears.
    press(screen, QStringLiteral("prevButton"));
    press(screen, QStringLiteral("nextButton"));
    EXPECT_EQ(screen.overlay(), nullptr);
    EXPECT_EQ(screen.rating.eventCount(), 6u);
}

// Leaves the share choice open with 80 coins in hand. The count starts at 4, so a single Next
// press is the fifth and brings the offer.
class RewardedShareOnTheStoryScreen : public ::testing::Test
{
protected:
    RewardedShareOnTheStoryScreen()
    {
        desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
        screen.store.setInteger(SettingsKeys::userMoney, 80);
        answerFirstStories(screen.store);
        screen.store.setInteger(ZolvaneKeys::eventCount, 4);
        screen.open(1, 0);
        press(screen, QStringLiteral("nextButton"));
        screen.tap(QStringLiteral("Share It"));
    }

    // Declared before the screen, so the temporary desktop is in place when the screen is built
    // and outlives it.
    TempDesktop desktop;
    StoryScreenHarness screen{playPacks};
};

TEST_F(RewardedShareOnTheStoryScreen, APostPaysTwentyAndTheBalanceShowsIt)
{
    ASSERT_TRUE(screen.tap(QStringLiteral("Facebook")));
    ASSERT_TRUE(screen.tap(QStringLiteral("Post")));

    EXPECT_EQ(screen.alertTitle(), QStringLiteral("Bonus Coins!"));
    // The 80 coins from the fixture plus the 20 of the offer.
    EXPECT_EQ(screen.balance(), 100);
    EXPECT_EQ(screen.child<BalanceButton>(QStringLiteral("moneyLabel"))->text().trimmed(), QStringLiteral("100"));
    EXPECT_EQ(desktop.opened(1).size(), 1);
}

TEST_F(RewardedShareOnTheStoryScreen, CancellingTheChoicePostsNothingAndPaysNothing)
{
    ASSERT_TRUE(screen.tap(QStringLiteral("Cancel")));
    EXPECT_EQ(screen.overlay(), nullptr);
    EXPECT_EQ(screen.balance(), 80);
}

TEST(AskForHelp, WithoutThePhotoAppThePlayerIsToldAndNothingIsWritten)
{
    TempDesktop desktop;
    StoryScreenHarness screen(playPacks);
    screen.open(1, 0);
    screen.click(QStringLiteral("askButton"));

    EXPECT_EQ(screen.alertTitle(), QStringLiteral("Error"));
    EXPECT_EQ(screen.alert()->message(), QStringLiteral("Instagram isn't working. Make sure you have Instagram set up!"));
    EXPECT_EQ(screen.alert()->buttonTitleAtIndex(0), QStringLiteral("Dismiss"));
    EXPECT_FALSE(QFile::exists(desktop.documentsFolder() + QStringLiteral("/image.igo")));
}

TEST(AskForHelp, APictureOfTheStoryGoesToThePhotoAppWithItsCaption)
{
    TempDesktop desktop;
    desktop.registerHandler(QStringLiteral("instagram"), QStringLiteral("Photo Friends"), QStringLiteral("%f"));
    StoryScreenHarness screen(playPacks);
    screen.open(1, 0);
    screen.click(QStringLiteral("askButton"));

    const QString picture = desktop.documentsFolder() + QStringLiteral("/image.igo");
    // The .igo suffix names no image format, so PNG is given. A missing or unreadable file would
    // give a null image of size 0 by 0 and fail the size check.
    const QImage written(picture, "PNG");
    EXPECT_EQ(written.size(), screen.viewController->size() * screen.viewController->devicePixelRatio());
    ASSERT_TRUE(screen.tap(QStringLiteral("Photo Friends")));
    EXPECT_EQ(desktop.opened(1), QStringList{picture});
    // The caption travels by the clipboard, apart from the opened file.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Can you help me fill in the blank?")));
}

} // namespace
