#include "DeviceProfile.h"
#include "LogCapture.h"
#include "ScreenWindow.h"
#include "Storyboard.h"

#include <QLabel>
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
    EXPECT_EQ(second->geometry(), window.rect());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(second->loads, 1);
    EXPECT_EQ(second->appearances, 1);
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

    EXPECT_EQ(window.findChildren<QLabel *>(Qt::FindDirectChildrenOnly).size(), 1) << "the old screen's picture";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChildren<QLabel *>(Qt::FindDirectChildrenOnly).isEmpty(); },
                                ScreenWindow::crossDissolveMilliseconds * 10));
}

TEST(Storyboard, ScenesAreMadeByIdentifierAndAnUnknownOneIsLogged)
{
    Storyboard &storyboard = Storyboard::storyboardWithName(QStringLiteral("Test"));
    storyboard.registerScene(QStringLiteral("counting"), [] { return std::make_unique<CountingScreen>(); });
    LogCapture log;

    EXPECT_TRUE(storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("counting")));
    EXPECT_FALSE(storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("missing")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("missing")));
}

} // namespace
