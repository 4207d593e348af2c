#include "StoryScreenHarness.h"

#include "DelayedCalls.h"
#include "LetterBoxLayout.h"
#include "SolveView.h"

#include <QLabel>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

qreal settledOffset(const StoryScreenHarness &screen)
{
    QTest::qWait(ScrollView::scrollAnimationMilliseconds + 100);
    return screen.page()->contentOffset().y();
}

struct CentringCase
{
    const char *name;
    DeviceProfile device;
    int middle; // half of what the keyboard leaves of the screen
};

class AnswerEntryCentring : public ::testing::TestWithParam<CentringCase>
{
};

// The blank sits in the middle of what the keyboard would leave; leaving it
// puts the page back where the reader had it.
TEST_P(AnswerEntryCentring, FocusingCentresTheBlankAndLeavingScrollsBack)
{
    StoryScreenHarness screen(fixturePath(QStringLiteral("packs")), GetParam().device);
    screen.open(1, 1);
    screen.page()->setContentOffset(QPointF(0, 40));

    for (int tag : {1, 3}) {
        screen.type(tag, QString());
        EXPECT_EQ(settledOffset(screen), screen.blank(tag)->y() - GetParam().middle) << tag;
        EXPECT_FLOAT_EQ(screen.store.floatForKey(SettingsKeys::originalScrollviewPos), 40);
        EXPECT_TRUE(screen.child(QStringLiteral("solveButton"))->isVisible());
        EXPECT_FALSE(screen.child(QStringLiteral("askButton"))->isVisible());

        QTest::keyClick(screen.blank(tag), Qt::Key_Return);
        EXPECT_FALSE(screen.blank(tag)->hasFocus());
        EXPECT_EQ(settledOffset(screen), 40);
        EXPECT_FALSE(screen.child(QStringLiteral("solveButton"))->isVisible());
        EXPECT_TRUE(screen.child(QStringLiteral("askButton"))->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AnswerEntryCentring,
                         ::testing::Values(CentringCase{"phone", DeviceProfile::phone(), (568 - 216) / 2},
                                           CentringCase{"pad", DeviceProfile::pad(), (1024 - 264) / 2}),
                         [](const auto &info) { return std::string(info.param.name); });

// The nudge comes after a long stay on a blank: the first time, then every
// fourth time; a blank left sooner neither shows it nor counts.
TEST(AnswerEntry, TheHelpNudgeWaitsForALongStayAndThenComesEveryFourthTime)
{
    StoryScreenHarness screen(playPacks);
    screen.open(1, 0);
    auto *delayed = screen.viewController->findChild<DelayedCalls *>();

    screen.type(1, QString());
    EXPECT_TRUE(delayed->isPending(QStringLiteral("showHelpAlert")));
    QTest::keyClick(screen.blank(1), Qt::Key_Return);
    EXPECT_FALSE(delayed->isPending(QStringLiteral("showHelpAlert")));
    EXPECT_EQ(screen.overlay(), nullptr);

    QStringList seen;
    for (int stay = 1; stay <= 5; ++stay) {
        screen.viewController->showHelpAlert();
        seen.append(screen.alertTitle());
        if (screen.alert())
            screen.tap(QStringLiteral("OK"));
    }
    EXPECT_EQ(seen, (QStringList{"Need Help?", "", "", "", "Need Help?"}));
}

// An alert that comes while a blank is being answered (the help nudge, or
// any other) interrupts the answering: once it is gone the blank has the
// keys again, with its text and the page where they were, and nothing of
// starting or leaving a blank has run.
TEST(AnswerEntry, AnAlertLeavesTheBlankBeingAnsweredAsItWas)
{
    const struct
    {
        const char *name;
        std::function<void(StoryScreenHarness &)> alert;
    } cases[] = {
        {"the help nudge", [](StoryScreenHarness &screen) { screen.viewController->showHelpAlert(); }},
        {"another alert",
         [](StoryScreenHarness &) {
             AlertView::showNotice(QStringLiteral("Can't Save"), QStringLiteral("Try again later."),
                                   QStringLiteral("OK"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StoryScreenHarness screen(fixturePath(QStringLiteral("packs")));
        screen.open(1, 1);
        screen.page()->setContentOffset(QPointF(0, 40));
        screen.type(1, QStringLiteral("la"));
        const qreal answering = settledOffset(screen);
        auto *delayed = screen.viewController->findChild<DelayedCalls *>();
        ASSERT_TRUE(delayed->isPending(QStringLiteral("showHelpAlert")));

        c.alert(screen);
        ASSERT_TRUE(screen.alert());
        EXPECT_TRUE(screen.child(QStringLiteral("solveButton"))->isVisible()) << "Help stays offered";
        QTest::keyClick(screen.alert(), Qt::Key_Return);

        EXPECT_EQ(screen.overlay(), nullptr);
        EXPECT_TRUE(screen.blank(1)->hasFocus());
        EXPECT_EQ(screen.blank(1)->text(), QStringLiteral("la"));
        EXPECT_EQ(settledOffset(screen), answering);
        EXPECT_FLOAT_EQ(screen.store.floatForKey(SettingsKeys::originalScrollviewPos), 40);
        EXPECT_TRUE(delayed->isPending(QStringLiteral("showHelpAlert"))) << "the nudge still waits, once";

        QTest::keyClicks(screen.blank(1), QStringLiteral("mp"));
        EXPECT_EQ(screen.blank(1)->text(), QStringLiteral("lamp")) << "typing goes on where it was";
        EXPECT_FALSE(screen.blank(1)->isEnabled()) << "and the answer is taken";
    }
}

TEST(LetterBoxLayout, BoxesShareTheWidthOfThePhonesSolveView)
{
    const struct
    {
        int letters;
        long buttonWithSpace;
        long solverWidth;
        QRectF first;
        qreal secondX;
    } cases[] = {
        {3, 31, 106, QRectF(2.5, 160, 101, 159), 108.5},
        {12, 31, 27, QRectF(2.5, 160, 22, 40.5), 29.5},
        {15, 26, 22, QRectF(2.5, 160, 17, 33), 24.5},
    };
    for (const auto &c : cases) {
        const LetterBoxLayout layout = LetterBoxLayout::forWidth(320, c.letters, 18);
        EXPECT_EQ(layout.buttonWithSpace, c.buttonWithSpace) << c.letters;
        EXPECT_EQ(layout.solverWidth, c.solverWidth) << c.letters;
        EXPECT_EQ(layout.frame(22), c.first) << c.letters;
        EXPECT_EQ(layout.frame(23).x(), c.secondX) << c.letters;
    }
    EXPECT_DOUBLE_EQ(LetterBoxLayout::forWidth(320, 3, 18).fontSize, 81.6);
    EXPECT_EQ(LetterBoxLayout::forWidth(320, 3, 18).frame(24).x(), 214.5);
}

TEST(AnswerEntry, TheSolveViewShowsOneEmptyBoxPerLetterAndClosesWithoutBuying)
{
    StoryScreenHarness screen(playPacks);
    screen.store.setInteger(SettingsKeys::userMoney, 80);
    screen.open(1, 0);
    screen.type(2, QStringLiteral("sn"));
    screen.click(QStringLiteral("solveButton"));

    auto *solveView = screen.child<SolveView>(QStringLiteral("topView"));
    ASSERT_TRUE(solveView->isVisible());
    EXPECT_FALSE(screen.blank(2)->hasFocus());
    QStringList boxes;
    for (int tag = 22; tag <= 26; ++tag)
        boxes.append(solveView->letterBox(tag) ? solveView->letterBox(tag)->text() : QStringLiteral("none"));
    EXPECT_EQ(boxes, (QStringList{"", "", "", "", "none"}));

    screen.click(QStringLiteral("closeSolveButton"));
    EXPECT_FALSE(solveView->isVisible());
    EXPECT_EQ(solveView->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^letterBox"))).size(), 0);
    EXPECT_EQ(screen.balance(), 80);
    EXPECT_TRUE(screen.blank(2)->isEnabled());
    EXPECT_EQ(screen.blank(2)->text(), QStringLiteral("sn"));
}

} // namespace
