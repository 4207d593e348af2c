#include "StoryScreenHarness.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

struct HintButtonsCase
{
    const char *name;
    DeviceProfile device;
};

class HintButtons : public ::testing::TestWithParam<HintButtonsCase>
{
};

// The hints for sale span the help page's width: their labels must be whole
// on every device, and large enough to fill a fair part of buttons that are
// more than twice as wide on the tablet.
TEST_P(HintButtons, LabelsAreWholeAndFillTheirButtons)
{
    StoryScreenHarness screen(playPacks, GetParam().device);
    // No video is watched here: nobody needs to hear of one.
    screen.videos.start(QStringLiteral("id"), QStringLiteral("signature"), 10, nullptr);
    screen.open(1, 0);
    screen.type(1, QString());
    screen.click(QStringLiteral("solveButton"));
    ASSERT_TRUE(screen.child<QWidget>(QStringLiteral("topView"))->isVisible());

    for (const QString &name : {QStringLiteral("solveLetterButton"), QStringLiteral("solveEntireWordButton"),
                                QStringLiteral("playVideoButton")}) {
        SCOPED_TRACE(name.toStdString());
        const auto *button = screen.child<QPushButton>(name);
        ASSERT_TRUE(button->isVisible());
        const QRect label =
            QFontMetrics(button->font()).boundingRect(button->rect(), Qt::AlignCenter, button->text());
        EXPECT_TRUE(button->rect().contains(label)) << "label " << label.width() << "x" << label.height() << " in "
                                                    << button->width() << "x" << button->height();
        EXPECT_GE(label.width() * 2, button->width()) << "the label takes at least half the button's width";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, HintButtons,
                         ::testing::Values(HintButtonsCase{"phone", DeviceProfile::phone()},
                                           HintButtonsCase{"pad", DeviceProfile::pad()}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
