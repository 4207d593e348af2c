#include "TitleScreenHarness.h"

#include "LeaderboardWaits.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

struct ColumnCase
{
    const char *name;
    DeviceProfile device;
    bool signedIn;
    // The whole column is on the screen without scrolling; the phone's
    // shorter screen scrolls to its last buttons.
    bool wholeColumnShown;
};

class TitleColumn : public ::testing::TestWithParam<ColumnCase>
{
};

// Where a part of the column lies in the scroll area's content.
QRect frameIn(const QWidget *content, const QWidget *part)
{
    return QRect(part->mapTo(content, QPoint(0, 0)), part->size());
}

TEST_P(TitleColumn, FillsTheScreenFromTopToBottomWithEveryPartWhole)
{
    const ColumnCase &c = GetParam();
    TitleScreenHarness screen(c.device);
    if (c.signedIn)
        ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    else
        screen.service->setReachable(false);
    screen.open();

    const auto *area = screen.title->findChild<QScrollArea *>(QStringLiteral("scrollView"));
    const QWidget *content = area->widget();
    const auto part = [&](const char *name) { return screen.title->findChild<QWidget *>(QLatin1String(name)); };

    // Top to bottom, each below the one before.
    QRect above;
    for (const char *name : {"gameIcon", "gameName", "tagline", "playButton", "playerCard", "reportScoreButton",
                             "reportAchievementButton", "loadChallengesButton", "moreButton"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(part(name));
        const QRect frame = frameIn(content, part(name));
        EXPECT_GT(frame.top(), above.bottom());
        above = frame;
    }
    // Side by side in their rows.
    EXPECT_LT(frameIn(content, part("reportScoreButton")).right(),
              frameIn(content, part("showLeaderboardButton")).left());

    // The room above the column and under it is a small share of the screen.
    const int viewport = area->viewport()->height();
    const int roomAbove = frameIn(content, part("gameIcon")).top();
    const int roomUnder = viewport - frameIn(content, part("moreButton")).bottom() - 1;
    EXPECT_LE(roomAbove, viewport / 8);
    EXPECT_LE(roomUnder, viewport / 8);
    if (c.wholeColumnShown) {
        EXPECT_GE(roomUnder, 0);
    }

    // No text is cut: one-line texts are as wide as they read, wrapped ones
    // as tall.
    for (const QLabel *label : screen.title->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(screen.title) || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        else
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GE(label->height(), label->fontMetrics().height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, TitleColumn,
    ::testing::Values(ColumnCase{"phoneGuest", DeviceProfile::phone(), false, false},
                      ColumnCase{"phoneSignedIn", DeviceProfile::phone(), true, false},
                      ColumnCase{"padGuest", DeviceProfile::pad(), false, true},
                      ColumnCase{"padSignedIn", DeviceProfile::pad(), true, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
