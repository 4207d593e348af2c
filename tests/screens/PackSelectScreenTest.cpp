/*
 * Checks the pack selection screen from layout and locks to buying and opening packs, against a
 * real settings store in a temporary profile. The fixture applies the first-run settings and
 * registers three scenes; a test then adjusts the store, calls open() and clicks pack buttons or
 * alert buttons. Settings that the screen should find as it loads must be written before open().
 * Results are read from the widgets and the store, and in places from a second store opened on the
 * same file, which shows that the values reached the disk.
 */
#include "AlertView.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "DeviceProfile.h"
#include "FirstRun.h"
#include "ImageResource.h"
#include "OverlayButtons.h"
#include "OverlayLayer.h"
#include "PackButton.h"
#include "PackSelectScreen.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"
#include "ScrollView.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "Storyboard.h"
#include "TempProfile.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString titleScene = QStringLiteral("title");
const QString storyScene = QStringLiteral("storyScreen");

// The pack selection in its window, presented over a plain first screen,
// with a storyboard whose story scene is a plain, named screen.
class PackSelectScreenTest : public ::testing::Test
{
protected:
    // First-run settings go in before a test writes its own, so the test's values replace the
    // defaults and not the other way round.
    PackSelectScreenTest()
    {
        FirstRun::runIfNeeded(store, bundle);
        storyboard.registerScene(titleScene, [] { return named(titleScene); });
        storyboard.registerScene(storyScene, [] { return named(storyScene); });
        // The factory runs when the scene is presented and reads the device member at that moment,
        // so open() has to set the device before presenting.
        storyboard.registerScene(QStringLiteral("levelselect"), [this] {
            return std::make_unique<PackSelectScreen>(store, coins, bundle, device);
        });
    }

    static std::unique_ptr<Screen> named(const QString &name)
    {
        auto screen = std::make_unique<Screen>();
        screen->setObjectName(name);
        return screen;
    }

    void open(const DeviceProfile &profile = DeviceProfile::phone())
    {
        device = profile;
        window = std::make_unique<ScreenWindow>(device);
        window->setRootViewController(storyboard.instantiateViewControllerWithIdentifier(titleScene));
        window->show();
        // Presented without animation, so that topScreen() on the next statement is already the
        // pack selection and the cast succeeds.
        window->rootViewController()->presentScene(QStringLiteral("levelselect"),
                                                   Screen::TransitionStyle::CrossDissolve, false);
        screen = qobject_cast<PackSelectScreen *>(window->topScreen());
        ASSERT_TRUE(screen);
    }

    PackButton *pack(int n) const { return screen->findChild<PackButton *>(QStringLiteral("pack%1").arg(n)); }
    QList<PackButton *> packButtons() const { return screen->findChildren<PackButton *>(); }
    bool isLocked(int n) const { return hasOverlay(n, QStringLiteral("lockedOverlaythumb")); }
    bool isMarkedComplete(int n) const { return hasOverlay(n, QStringLiteral("completeLevelthumb")); }
    // Tells a pack's state by comparing pixels at the screen's own scale. Two null images also
    // compare equal, so a missing overlay picture would make a pack without any overlay count as
    // locked; the layout test therefore checks that the lock picture is not null.
    bool hasOverlay(int n, const QString &name) const
    {
        const qreal scale = screen->devicePixelRatioF();
        return pack(n)->image().variant(scale).toImage() == overlay(name).variant(scale).toImage();
    }
    ImageResource overlay(const QString &name) const { return ImageResource::named(bundle, name, device.isPad()); }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    AlertView *alert() const { return qobject_cast<AlertView *>(window->overlays().current()); }
    // Returns false when no alert is up or it has no such button. After the click only the pointer
    // is tested and the button is not touched, because the click may have closed the alert.
    bool tap(const QString &title)
    {
        QPushButton *button = alert() ? buttonTitled(alert(), title) : nullptr;
        if (button)
            click(button);
        return button;
    }
    qint32 balance() const { return store.integerForKey(SettingsKeys::userMoney); }
    QString topScreenName() const { return window->topScreen()->objectName(); }

    // The order of these members matters. The store opens a file inside the profile, and the coins
    // work on the store. Members are destroyed in reverse, so the window and its screens go before
    // the store, coins and bundle that the screens were given.
    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    CoinBalance coins{store};
    Bundle bundle{{fixturePath(QStringLiteral("packs")), QStringLiteral(":/bundle/images")}};
    DeviceProfile device = DeviceProfile::phone();
    Storyboard storyboard{QStringLiteral("Main")};
    std::unique_ptr<ScreenWindow> window;
    // Borrowed from the window and set by open(); it is null until then, so the pack helpers
    // cannot be used earlier.
    PackSelectScreen *screen = nullptr;
};

// One device with the geometry expected on it. The content height counts a gap of 5 below every
// button, the last included: 5 × (60 + 5) = 325 on the phone and 5 × (120 + 5) = 625 on the pad.
struct LayoutCase
{
    const char *name;
    DeviceProfile device;
    QSize button;
    int x;
    int contentHeight;
};

class PackSelectLayoutTest : public PackSelectScreenTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(PackSelectLayoutTest, FirstRunShowsFivePacksWithPacksTwoToFiveLocked)
{
    const LayoutCase &c = GetParam();
    open(c.device);

    ASSERT_EQ(packButtons().size(), 5);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(pack(n));
        // Buttons are stacked with a gap of 5, so pack 3 on the phone starts at 2 × (60 + 5) =
        // 130.
        EXPECT_EQ(pack(n)->geometry(), QRect(QPoint(c.x, (n - 1) * (c.button.height() + 5)), c.button));
        // The tags run from 222 for pack 1 to 226 for pack 5.
        EXPECT_EQ(pack(n)->property("tag").toInt(), 221 + n);
        EXPECT_EQ(pack(n)->parentWidget(), screen->packScrollView()->contentView());
        EXPECT_EQ(isLocked(n), n > 1);
    }
    EXPECT_EQ(screen->packScrollView()->contentSize().height(), c.contentHeight);
    // Guards the lock checks above, which would hold for packs with no image if the lock picture
    // were missing too.
    EXPECT_FALSE(overlay(QStringLiteral("lockedOverlaythumb")).isNull());
}

INSTANTIATE_TEST_SUITE_P(Devices, PackSelectLayoutTest,
                         ::testing::Values(LayoutCase{"Phone", DeviceProfile::phone(), {280, 60}, 20, 325},
                                           LayoutCase{"Pad", DeviceProfile::pad(), {560, 120}, 104, 625}),
                         [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST_F(PackSelectScreenTest, TooFewCoinsShowsTheNotEnoughAlertAndChangesNothing)
{
    // One coin short of the price of 200, the closest balance that must still be refused.
    store.setInteger(SettingsKeys::userMoney, 199);
    store.synchronize();
    open();

    click(pack(3));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), QStringLiteral("Buy Pack"));
    EXPECT_EQ(buttonTitles(alert()), QStringList{QStringLiteral("Close")});
    EXPECT_TRUE(alert()->message().contains(QStringLiteral("200")));
    EXPECT_TRUE(alert()->message().contains(QStringLiteral("199")));

    ASSERT_TRUE(tap(QStringLiteral("Close")));
    EXPECT_EQ(balance(), 199);
    EXPECT_FALSE(store.boolForKey(SettingsKeys::packUnlocked(3)));
    EXPECT_TRUE(isLocked(3));
    EXPECT_EQ(topScreenName(), screen->objectName());
}

TEST_F(PackSelectScreenTest, BuyingAPackUnlocksItForItsPriceWithoutOpeningIt)
{
    // Exactly the price, so the purchase has to go through at equality and leave 0.
    store.setInteger(SettingsKeys::userMoney, 200);
    store.synchronize();
    open();

    click(pack(3));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), QStringLiteral("This pack is 200 game coins. Buy now to unlock it!"));
    ASSERT_TRUE(tap(QStringLiteral("Buy Pack")));

    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(screen->findChild<QPushButton *>(QStringLiteral("moneyLabel"))->text().trimmed(), QStringLiteral("0"));
    EXPECT_TRUE(store.boolForKey(SettingsKeys::packUnlocked(3)));
    EXPECT_EQ(topScreenName(), screen->objectName());
    // Exactly one button per pack, each the one the player clicks.
    ASSERT_EQ(packButtons().size(), 5);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // childAt() gives the topmost widget at a point. A stale button or anything else lying
        // over the pack would be returned in its place and fail the comparison.
        EXPECT_EQ(screen->packScrollView()->contentView()->childAt(pack(n)->geometry().center()), pack(n));
        EXPECT_EQ(isLocked(n), n != 1 && n != 3);
    }

    // The bought pack, a reopened store's and all, now opens.
    SettingsStore reopened(profile.file(QStringLiteral("settings.sqlite")));
    // A second store on the same file sees what was saved, so the purchase and the payment must
    // both have been written by now.
    EXPECT_TRUE(reopened.boolForKey(SettingsKeys::packUnlocked(3)));
    EXPECT_EQ(reopened.integerForKey(SettingsKeys::userMoney), 0);
    // The first click bought the pack and stayed on this screen; the same button now leads to the
    // story.
    click(pack(3));
    EXPECT_EQ(topScreenName(), storyScene);
    EXPECT_EQ(store.integerForKey(SettingsKeys::currentPack), 3);
}

struct OpenCase
{
    const char *name;
    qint32 currentPack; // 0: absent
    int tapped;
    // The saved story count is 2 in every case. It stays 2 when the tapped pack is the current one
    // and becomes 0 otherwise, also when there was no current pack.
    qint32 expectedStoryIndex;
};

class PackSelectOpenTest : public PackSelectScreenTest, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(PackSelectOpenTest, OpeningAPackKeepsTheStoryOnlyForTheSamePack)
{
    const OpenCase &c = GetParam();
    // Pack 2 is unlocked in every case, so tapping it opens the story scene and does not offer a
    // purchase.
    store.setBool(SettingsKeys::packUnlocked(2), true);
    // A 0 is not written at all, which keeps "no pack chosen yet" apart from a stored value.
    if (c.currentPack)
        store.setInteger(SettingsKeys::currentPack, c.currentPack);
    store.setInteger(SettingsKeys::currentStoryCount, 2);
    store.synchronize();
    open();

    click(pack(c.tapped));

    EXPECT_EQ(topScreenName(), storyScene);
    EXPECT_EQ(window->topScreen()->modalTransitionStyle(), Screen::TransitionStyle::CrossDissolve);
    SettingsStore reopened(profile.file(QStringLiteral("settings.sqlite")));
    EXPECT_EQ(reopened.integerForKey(SettingsKeys::currentPack), c.tapped);
    EXPECT_EQ(reopened.integerForKey(SettingsKeys::currentStoryCount), c.expectedStoryIndex);
}

// For example, OtherPack has pack 1 current and taps pack 2, so the count falls from 2 to 0, while
// SamePackTwo taps the current pack 2 and keeps its 2.
INSTANTIATE_TEST_SUITE_P(Cases, PackSelectOpenTest,
                         ::testing::Values(OpenCase{"NoPackYet", 0, 1, 0}, OpenCase{"SamePack", 1, 1, 2},
                                           OpenCase{"SamePackTwo", 2, 2, 2}, OpenCase{"OtherPack", 1, 2, 0},
                                           OpenCase{"BackToOne", 2, 1, 0}),
                         [](const ::testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });

TEST_F(PackSelectScreenTest, PackOneOpensEvenWhenItsFlagIsFalseButShowsTheLock)
{
    // The lock picture follows the stored flag, but opening pack 1 does not depend on it.
    store.setBool(SettingsKeys::packUnlocked(1), false);
    store.synchronize();
    open();
    EXPECT_TRUE(isLocked(1));

    click(pack(1));
    EXPECT_FALSE(alert());
    EXPECT_EQ(topScreenName(), storyScene);
}

TEST_F(PackSelectScreenTest, TheLockWinsOverTheCompletionMark)
{
    // Pack 2 is open and complete, so it shows the mark. Pack 3 is complete but still locked, so
    // it shows the lock. Pack 1 is open and unfinished, so it has no picture at all.
    store.setBool(SettingsKeys::packUnlocked(2), true);
    store.setBool(SettingsKeys::packIsComplete(2), true);
    store.setBool(SettingsKeys::packIsComplete(3), true);
    store.synchronize();
    open();

    EXPECT_TRUE(isMarkedComplete(2));
    EXPECT_TRUE(isLocked(3));
    EXPECT_TRUE(pack(1)->image().isNull());
}

TEST_F(PackSelectScreenTest, OpenPacksShowHowManyStoriesAreDone)
{
    // Fixture pack 1: three stories, the first of two blanks.
    store.setBool(SettingsKeys::progressKey(1, 0, 1), true);
    // Both blanks of the first story are now filled, which makes that one story done: "1 of 3
    // stories".
    store.setBool(SettingsKeys::progressKey(1, 0, 2), true);
    store.synchronize();
    open();

    EXPECT_EQ(pack(1)->progressText(), QStringLiteral("1 of 3 stories"));
    EXPECT_EQ(pack(1)->geometry().size(), QSize(280, 60));
    // A locked pack shows none until it is bought.
    EXPECT_EQ(pack(2)->progressText(), QString());
    // The money is added while the screen is already open, so the progress text has to appear on
    // the existing screen after the purchase.
    store.setInteger(SettingsKeys::userMoney, 400);
    click(pack(2));
    ASSERT_TRUE(tap(QStringLiteral("Buy Pack")));
    EXPECT_EQ(pack(2)->progressText(), QStringLiteral("0 of 2 stories"));
}

TEST_F(PackSelectScreenTest, TheBackButtonReturnsToTheFirstScreen)
{
    open();
    click(screen->findChild<QPushButton *>(QStringLiteral("backButton")));
    EXPECT_EQ(topScreenName(), titleScene);
}

TEST_F(PackSelectScreenTest, TheBalanceFollowsChangesMadeElsewhere)
{
    open();
    coins.change(15);
    // The first-run balance is 80, so 15 more gives 95. The text is trimmed because the label may
    // pad the number.
    EXPECT_EQ(screen->findChild<QPushButton *>(QStringLiteral("moneyLabel"))->text().trimmed(), QStringLiteral("95"));
}

} // namespace
