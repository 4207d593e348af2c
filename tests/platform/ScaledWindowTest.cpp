#include "DeviceProfile.h"
#include "ScaledWindow.h"
#include "ScreenWindow.h"

#include <QGraphicsProxyWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct FitCase
{
    const char *name;
    QSize window;
    qreal scale;
    QPointF origin;
};

class ScaledWindowFit : public ::testing::TestWithParam<FitCase>
{
};

// The phone's screen, 320 x 568 points, in windows of every shape.
TEST_P(ScaledWindowFit, ScalesTheScreenToFitAndCentresIt)
{
    const FitCase &c = GetParam();
    const ScaledWindow::Fit fit = ScaledWindow::fit(QSize(320, 568), c.window);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.origin, c.origin);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScaledWindowFit,
                         ::testing::Values(FitCase{"exact", {320, 568}, 1.0, {0, 0}},
                                           FitCase{"larger_exact", {480, 852}, 1.5, {0, 0}},
                                           FitCase{"wide_bars_left_and_right", {900, 1136}, 2.0, {130, 0}},
                                           FitCase{"tall_bars_above_and_below", {640, 1500}, 2.0, {0, 182}},
                                           FitCase{"half_pixel_margins_round_down", {321, 568}, 1.0, {0, 0}},
                                           FitCase{"small", {240, 900}, 0.75, {0, 237}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct StartCase
{
    const char *name;
    QSize window;
    QSize available;
    qreal wanted;
    qreal scale;
};

class ScaledWindowStart : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(ScaledWindowStart, ShrinksOnlyWhatDoesNotFitTheDesktop)
{
    const StartCase &c = GetParam();
    EXPECT_DOUBLE_EQ(ScaledWindow::scaleToFit(c.window, c.available, c.wanted), c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ScaledWindowStart,
    ::testing::Values(StartCase{"phone_on_full_hd", {320, 568}, {1920, 1040}, 1.5, 1.5},
                      StartCase{"phone_enlarged_on_a_laptop", {320, 568}, {1366, 728}, 1.5, 1.21},
                      StartCase{"phone_at_a_chosen_scale", {320, 568}, {2560, 1400}, 2.37, 2.37},
                      StartCase{"pad_on_a_tall_desktop", {768, 1024}, {2560, 1400}, 1.0, 1.0},
                      StartCase{"pad_just_fitting", {768, 1024}, {768, 1064}, 1.0, 1.0},
                      StartCase{"pad_under_a_panel_and_title_bar", {768, 1024}, {1920, 1040}, 1.0, 0.97},
                      StartCase{"pad_on_a_laptop", {768, 1024}, {1366, 728}, 1.0, 0.67},
                      StartCase{"pad_on_a_narrow_screen", {768, 1024}, {700, 2000}, 1.0, 0.91},
                      StartCase{"never_too_small_to_read", {768, 1024}, {200, 200}, 1.0, 0.3}),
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

// Opened smaller and then resized, the window still answers the player where
// they see its buttons, and its owner gets the screen back whole.
TEST(ScaledWindow, FollowsTheWindowsSizeAndPassesTapsThrough)
{
    ScreenWindow window(DeviceProfile::pad());
    auto screen = std::make_unique<ButtonScreen>();
    QPushButton *button = screen->button;
    window.setRootViewController(std::move(screen));
    QSignalSpy tapped(button, &QPushButton::clicked);
    {
        ScaledWindow scaled(&window, 0.8);
        QSignalSpy rescaled(&scaled, &ScaledWindow::scaleChanged);
        window.show();
        scaled.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scaled));
        EXPECT_EQ(scaled.size(), QSize(615, 820));
        EXPECT_EQ(scaled.minimumSize(), QSize(231, 308));
        EXPECT_TRUE(rescaled.isEmpty()) << "opening is not a change of scale";

        const QPoint seen = (QPointF(button->geometry().center()) * 0.8).toPoint();
        QTest::mouseClick(scaled.viewport(), Qt::LeftButton, {}, seen);
        EXPECT_EQ(tapped.size(), 1);
        QTest::mouseClick(scaled.viewport(), Qt::LeftButton, {}, button->geometry().center());
        EXPECT_EQ(tapped.size(), 1) << "the button is not where the unscaled window would have it";

        // Wider than the screen's shape: margins left and right.
        scaled.resize(1000, 512);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scaled.scale() == 0.5; }));
        EXPECT_EQ(rescaled.size(), 1);
        EXPECT_EQ(rescaled.first().first().toReal(), 0.5);
        const QPoint letterboxed = QPointF(308 + button->geometry().center().x() * 0.5,
                                           button->geometry().center().y() * 0.5)
                                       .toPoint();
        EXPECT_EQ(scaled.mapFromScene(window.graphicsProxyWidget()->mapToScene(QPointF(0, 0))), QPoint(308, 0));
        QTest::mouseClick(scaled.viewport(), Qt::LeftButton, {}, letterboxed);
        EXPECT_EQ(tapped.size(), 2);
    }
    EXPECT_EQ(window.parentWidget(), nullptr);
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(tapped.size(), 3);
}

} // namespace
