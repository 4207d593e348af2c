/*
 * Checks how a window is scaled down to fit a desktop and how mouse input finds its way through
 * the scaled view. The parameterized suite feeds window and available sizes to scaleToFit and
 * needs no widget on screen. The last test shows a real pad window at 0.8, taps through the view's
 * viewport, then destroys the view and uses the window directly.
 */
#include "DeviceProfile.h"
#include "ScreenWindow.h"
#include "ShrunkWindow.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct FitCase
{
    // Becomes the test's suffix, so it must be unique in the suite and hold just letters, digits
    // and underscores.
    const char *name;
    QSize window;
    QSize available;
    qreal scale;
};

class ShrunkWindowFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(ShrunkWindowFit, ShrinksOnlyWhatDoesNotFit)
{
    const FitCase &c = GetParam();
    EXPECT_DOUBLE_EQ(ShrunkWindow::scaleToFit(c.window, c.available), c.scale);
}

// The expected values agree with 40 pixels of height held back and the ratio cut, not rounded, to
// hundredths: (1040 - 40) / 1024 is 0.976 and gives 0.97. On the narrow screen width decides, 700
// / 768 giving 0.91. The last case stops at 0.3.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ShrunkWindowFit,
    ::testing::Values(FitCase{"phone_on_full_hd", {320, 568}, {1920, 1040}, 1.0},
                      FitCase{"pad_on_a_tall_desktop", {768, 1024}, {2560, 1400}, 1.0},
                      FitCase{"pad_just_fitting", {768, 1024}, {768, 1064}, 1.0},
                      FitCase{"pad_under_a_panel_and_title_bar", {768, 1024}, {1920, 1040}, 0.97},
                      FitCase{"pad_on_a_laptop", {768, 1024}, {1366, 728}, 0.67},
                      FitCase{"pad_on_a_narrow_screen", {768, 1024}, {700, 2000}, 0.91},
                      FitCase{"never_too_small_to_read", {768, 1024}, {200, 200}, 0.3}),
    [](const auto &info) { return std::string(info.param.name); });

class ButtonScreen : public Screen
{
public:
    ButtonScreen()
    {
        button = new QPushButton(QStringLiteral("Next"), this);
        button->setGeometry(600, 900, 120, 44);
    }
    QPushButton *button;
};

// Shrunk, the window still answers the player where they see its buttons,
// and its owner gets it back whole.
TEST(ShrunkWindow, DrawsTheWindowSmallerAndPassesTapsThrough)
{
    ScreenWindow window(DeviceProfile::pad());
    auto screen = std::make_unique<ButtonScreen>();
    // Taken before the move below, which leaves screen empty.
    QPushButton *button = screen->button;
    window.setRootViewController(std::move(screen));
    QSignalSpy tapped(button, &QPushButton::clicked);
    {
        ShrunkWindow shrunk(&window, 0.8);
        window.show();
        shrunk.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shrunk));
        // 768 by 1024 at 0.8 is 614.4 by 819.2, rounded up so that no edge is cut off.
        EXPECT_EQ(shrunk.size(), QSize(615, 820));

        // The centre (659, 921) is drawn at (527, 737).
        const QPoint seen = (QPointF(button->geometry().center()) * 0.8).toPoint();
        QTest::mouseClick(shrunk.viewport(), Qt::LeftButton, {}, seen);
        EXPECT_EQ(tapped.size(), 1);
        QTest::mouseClick(shrunk.viewport(), Qt::LeftButton, {}, button->geometry().center());
        EXPECT_EQ(tapped.size(), 1) << "the button is not where the unshrunk window would have it";
    }
    // The view is gone here, and the window, a local object, must have been released rather than
    // deleted with it.
    EXPECT_EQ(window.parentWidget(), nullptr);
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(tapped.size(), 2);
}

} // namespace
