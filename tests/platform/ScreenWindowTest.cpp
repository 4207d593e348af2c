#include "DeviceProfile.h"
#include "LogCapture.h"
#include "ScreenWindow.h"
#include "Storyboard.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts what the window tells it.
class CountingScreen : public Screen
{
public:
    int loads = 0;
    int appearances = 0;

protected:
    void viewDidLoad() override { ++loads; }
    void viewWillAppear(bool) override { ++appearances; }
};

QList<QWidget *> snapshots(const ScreenWindow &window)
{
    return window.findChildren<QWidget *>(QStringLiteral("crossDissolveSnapshot"));
}

TEST(ScreenWindow, PresentedScreensStackAndTheOneBeneathStays)
{
    ScreenWindow window(DeviceProfile::pad());
    auto root = std::make_unique<CountingScreen>();
    CountingScreen *first = root.get();
    window.setRootViewController(std::move(root));
    window.show();

    auto next = std::make_unique<CountingScreen>();
    CountingScreen *second = next.get();
    first->presentViewController(std::move(next), false);

    EXPECT_EQ(window.size(), QSize(768, 1024));
    EXPECT_EQ(window.topScreen(), second);
    EXPECT_EQ(window.rootViewController(), first);
    EXPECT_EQ(second->presentingViewController(), first);
    EXPECT_EQ(first->presentedViewController(), second);
    EXPECT_EQ(second->screenWindow(), &window);
    EXPECT_EQ(second->geometry(), window.rect());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(second->loads, 1);
    EXPECT_EQ(second->appearances, 1);
}

// Round trips between screens that never dismiss one another keep only what
// can still be seen or gone back to.
TEST(ScreenWindow, ScreensCoveredTwiceOverGoAndTheWayBackLeadsToTheRoot)
{
    ScreenWindow window(DeviceProfile::phone());
    auto root = std::make_unique<CountingScreen>();
    CountingScreen *first = root.get();
    window.setRootViewController(std::move(root));
    window.show();

    for (int trip = 0; trip < 20; ++trip)
        window.topScreen()->presentViewController(std::make_unique<CountingScreen>(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChildren<Screen *>().size(), 3);
    EXPECT_EQ(window.rootViewController(), first);
    EXPECT_EQ(window.topScreen()->presentingViewController()->presentingViewController(), nullptr);

    window.topScreen()->dismissToRootViewController(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.topScreen(), first);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->appearances, 2);
    EXPECT_EQ(window.findChildren<Screen *>().size(), 1);
}

TEST(ScreenWindow, ACrossDissolveFadesTheOldScreenOutAndCleansUp)
{
    ScreenWindow window(DeviceProfile::phone());
    auto root = std::make_unique<CountingScreen>();
    Screen *first = root.get();
    window.setRootViewController(std::move(root));
    window.show();
    auto next = std::make_unique<CountingScreen>();
    next->setModalTransitionStyle(Screen::TransitionStyle::CrossDissolve);

    first->presentViewController(std::move(next), true);

    EXPECT_EQ(snapshots(window).size(), 1) << "the old screen's picture";
    EXPECT_TRUE(QTest::qWaitFor([&] { return snapshots(window).isEmpty(); },
                                ScreenWindow::crossDissolveMilliseconds * 10));
}

TEST(ScreenWindow, NoScreenIsRefusedAndTheWindowKeepsWhatItShows)
{
    ScreenWindow window(DeviceProfile::phone());
    auto root = std::make_unique<CountingScreen>();
    Screen *first = root.get();
    window.setRootViewController(std::move(root));
    LogCapture log;

    window.setRootViewController(nullptr);
    window.present(nullptr, false);

    EXPECT_EQ(window.rootViewController(), first);
    EXPECT_EQ(window.topScreen(), first);
    EXPECT_EQ(LogCapture::lines().size(), 2);
}

class StoryboardTest : public ::testing::Test
{
protected:
    StoryboardTest() { storyboard.registerScene(QStringLiteral("counting"), [] { return std::make_unique<CountingScreen>(); }); }
    Storyboard storyboard{QStringLiteral("Test")};
};

TEST_F(StoryboardTest, ScenesAreMadeByIdentifierAndKnowTheirStoryboard)
{
    std::unique_ptr<Screen> screen = storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("counting"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->storyboard(), &storyboard);

    // A screen made from a storyboard makes the next one from it.
    ScreenWindow window(DeviceProfile::phone());
    Screen *root = screen.get();
    window.setRootViewController(std::move(screen));
    root->presentScene(QStringLiteral("counting"), Screen::TransitionStyle::CrossDissolve, false);
    ASSERT_NE(window.topScreen(), root);
    EXPECT_EQ(window.topScreen()->storyboard(), &storyboard);
    EXPECT_EQ(window.topScreen()->modalTransitionStyle(), Screen::TransitionStyle::CrossDissolve);
}

TEST_F(StoryboardTest, AScreenOutlivingItsStoryboardMakesNothing)
{
    auto storyboardOfItsOwn = std::make_unique<Storyboard>(QStringLiteral("Gone"));
    storyboardOfItsOwn->registerScene(QStringLiteral("counting"), [] { return std::make_unique<CountingScreen>(); });
    ScreenWindow window(DeviceProfile::phone());
    window.setRootViewController(storyboardOfItsOwn->instantiateViewControllerWithIdentifier(QStringLiteral("counting")));
    Screen *root = window.rootViewController();
    storyboardOfItsOwn.reset();
    LogCapture log;

    root->presentScene(QStringLiteral("counting"), Screen::TransitionStyle::CrossDissolve, false);

    EXPECT_EQ(window.topScreen(), root);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("no storyboard")));
}

// An unknown scene is the programmer's mistake: loud in a debug build,
// logged and refused in a release build, never a crash.
TEST_F(StoryboardTest, AnUnknownSceneIsRefusedLoudly)
{
#ifdef QT_NO_DEBUG
    LogCapture log;
    EXPECT_FALSE(storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("missing")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("missing")));
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("missing")), "unknown scene");
#endif
}

} // namespace
