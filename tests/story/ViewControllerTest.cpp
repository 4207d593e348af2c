/*
 * Opens the story screen on small packs and checks its layout, colours, scrolling, editing signals
 * and balance buttons. Input goes in as mouse, key and wheel events, and results are read from
 * grabbed pixels, widget geometry and Qt's own hit test of the text. Progress and the starting
 * balance are put in the store before the screen opens, so that the first layout already reflects
 * them. Fades and layouts run on timers, so tests that depend on them wait or poll.
 */
#include "StoryScreenHarness.h"

#include "BlankField.h"
#include "BottomBar.h"
#include "BlankFinder.h"
#include "Button.h"
#include "CoinBalance.h"
#include "LogCapture.h"
#include "ScrollView.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// How much of a field is painted in a colour: a blank is red or green
// wherever its text and border are not.
double shareOf(QWidget *widget, QColor colour)
{
    // The loops use the image's size, not the widget's, because a grab is in device pixels. Pixels
    // blended at the edges of letters match neither colour, so callers compare the share with a
    // threshold below 1.
    const QImage image = widget->grab().toImage();
    int matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            matching += QColor(image.pixel(x, y)) == colour;
    }
    return double(matching) / (image.width() * image.height());
}

// The document position under a point of the text view, by Qt's own hit test.
int positionUnder(QTextEdit *textView, QPoint pointInTextView)
{
    // The hit test expects viewport coordinates, hence the mapping from the text view.
    return textView->cursorForPosition(textView->viewport()->mapFrom(textView, pointInTextView)).position();
}

// One wheel notch is 120 units and a negative angle scrolls down, so 100 notches send -12000 and a
// negative count scrolls up. The event is delivered before the function returns.
void scrollWithWheel(QWidget *page, int notchesDown)
{
    const QPoint centre = page->rect().center();
    QWheelEvent wheel(centre, page->mapToGlobal(centre), QPoint(), QPoint(0, -120 * notchesDown), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &wheel);
}

qreal bottomBarOpacity(const StoryScreenHarness &screen)
{
    return screen.child<BottomBar>(QStringLiteral("bottomView"))->shownAlpha();
}

TEST(StoryScreen, BlankFieldsCarryTagsInTextOrderOverTheirWords)
{
    StoryScreenHarness screen;
    screen.open(1, 1);

    const QString text = screen.textView()->document()->toRawText();
    // The ranges are positions in the raw text, which are also document positions, so they can be
    // compared directly with what the hit test returns.
    const QList<BlankRange> ranges = BlankFinder::findBlanks(text);
    ASSERT_EQ(ranges.size(), 3);
    ASSERT_EQ(screen.blanks().size(), 3);
    for (int tag = 1; tag <= 3; ++tag) {
        QLineEdit *field = screen.blank(tag);
        ASSERT_TRUE(field) << "blank " << tag;
        EXPECT_EQ(field->property("tag").toInt(), tag);
        // A field's geometry can serve as a point in the text view because the text view lies at
        // the origin of the page's content.
        const int under = positionUnder(screen.textView(), field->geometry().center());
        const BlankRange range = ranges.at(tag - 1);
        // The upper bound is inclusive because the hit test returns a position between characters,
        // which may be the one just after the closing mark.
        EXPECT_GE(under, range.location) << "blank " << tag;
        EXPECT_LE(under, range.location + range.length) << "blank " << tag;
    }
    // A blank's range includes its backquotes.
    EXPECT_EQ(text.mid(ranges.first().location, ranges.first().length), QLatin1String("`lamp`"));
    EXPECT_LT(screen.blank(1)->y(), screen.blank(2)->y());
}

TEST(StoryScreen, OpenBlanksAreRedAndEmptyAnsweredOnesGreenDisabledAndFilled)
{
    StoryScreenHarness screen;
    // Marks blank 2 of story 1 in pack 1 as answered. The store holds just this flag, so the word
    // checked below has to come from the pack.
    screen.store.setBool(SettingsKeys::progressKey(1, 1, 2), true);
    screen.open(1, 1);

    for (int tag : {1, 3}) {
        EXPECT_TRUE(screen.blank(tag)->isEnabled());
        EXPECT_TRUE(screen.blank(tag)->text().isEmpty());
        EXPECT_GT(shareOf(screen.blank(tag), Qt::red), 0.8);
    }
    QLineEdit *answered = screen.blank(2);
    EXPECT_FALSE(answered->isEnabled());
    EXPECT_EQ(answered->text(), QLatin1String("calm"));
    // The threshold is lower than for the open blanks because the word itself also covers part of
    // the field.
    EXPECT_GT(shareOf(answered, Qt::green), 0.5);
    EXPECT_EQ(shareOf(answered, Qt::red), 0.0);
}

TEST(StoryScreen, ABlankThatWrapsGetsAFieldOverItsFirstLineOnly)
{
    QTemporaryDir packs;
    QFile pack(packs.filePath(QStringLiteral("storiesData1.plist")));
    ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
    pack.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><dict>
<key>Story</key><string>Here `comes a blank whose marked text is far too long to fit on one line` at last.</string>
<key>word1</key><string>long</string>
</dict></array></plist>)");
    // Closing writes out the buffered bytes before the screen reads the pack.
    pack.close();

    StoryScreenHarness screen(packs.path());
    screen.open(1, 0);

    QLineEdit *field = screen.blank(1);
    ASSERT_TRUE(field);
    const int lineHeight = field->height();
    // A field over both lines of the wrapped blank would be at least two lines high and fail here.
    EXPECT_LT(lineHeight, 2 * QFontMetrics(screen.textView()->font()).height() + 4);
    const QString text = screen.textView()->document()->toRawText();
    const int start = int(text.indexOf(QLatin1Char('`')));
    // The field begins at the blank and runs to the end of its first line.
    EXPECT_EQ(positionUnder(screen.textView(), field->geometry().topLeft() + QPoint(2, lineHeight / 2)), start);
    // Probes two pixels inside the right edge, at the middle of the line. The position found must
    // lie before the closing backquote, which is on a later line.
    const int lastCovered = positionUnder(screen.textView(), QPoint(field->geometry().right() - 2, field->y() + lineHeight / 2));
    EXPECT_LT(lastCovered, text.indexOf(QLatin1String("` at last")));
    EXPECT_GT(lastCovered, start);
}

// One case of the layout rules. Next needs the story's last blank answered and another story after
// it; Previous needs a story before it. In story 0, which has two blanks, answering 2 opens Next
// and answering 1 does not.
struct NavigationCase
{
    const char *name;
    int story;
    // Blank numbers, counted from 1, that are stored as answered before the screen opens.
    QList<int> answered;
    bool nextEnabled;
    bool prevEnabled;
};

class StoryScreenNavigation : public ::testing::TestWithParam<NavigationCase>
{
};

TEST_P(StoryScreenNavigation, NextAndPreviousFollowTheLayoutRules)
{
    const NavigationCase &c = GetParam();
    StoryScreenHarness screen;
    for (int blank : c.answered)
        screen.store.setBool(SettingsKeys::progressKey(1, c.story, blank), true);
    screen.open(1, c.story);

    EXPECT_EQ(screen.child<QPushButton>(QStringLiteral("nextButton"))->isEnabled(), c.nextEnabled);
    EXPECT_EQ(screen.child<QPushButton>(QStringLiteral("prevButton"))->isEnabled(), c.prevEnabled);
}

// Fixture pack 1 holds stories of 2, 3 and 1 blanks.
INSTANTIATE_TEST_SUITE_P(
    Rules, StoryScreenNavigation,
    ::testing::Values(NavigationCase{"first_story_nothing_answered", 0, {}, false, false},
                      NavigationCase{"only_the_last_blank_is_consulted", 0, {2}, true, false},
                      NavigationCase{"an_earlier_blank_alone_is_not_enough", 0, {1}, false, false},
                      NavigationCase{"middle_story_complete", 1, {1, 2, 3}, true, true},
                      NavigationCase{"last_story_complete", 2, {1}, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StoryScreen, AMissingPackShowsNoStoryAndNoWayOn)
{
    StoryScreenHarness screen;
    // The harness reports a failure if the document stays empty, so even a missing pack has to put
    // some text on the page.
    screen.open(4, 0);

    EXPECT_TRUE(screen.blanks().isEmpty());
    EXPECT_FALSE(screen.child<QPushButton>(QStringLiteral("nextButton"))->isEnabled());
    EXPECT_FALSE(screen.child<QPushButton>(QStringLiteral("prevButton"))->isEnabled());
}

TEST(StoryScreen, ABarFadesInAtOnceWhenTheStoryFitsTheScreen)
{
    StoryScreenHarness screen;
    screen.open(1, 0);

    // Nothing is scrolled here; the bar has to reach full opacity by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBarOpacity(screen) == 1.0; }, 3000));
}

TEST(StoryScreen, TheBarFollowsTheReaderToTheEndAndAwayFromIt)
{
    StoryScreenHarness screen;
    screen.open(1, 1);
    ScrollView *page = screen.page();
    ASSERT_GT(page->maximumOffsetY(), 0) << "the long story must not fit the phone's screen";
    // Waits longer than a whole fade, so a bar that had wrongly started to appear would be visible
    // by now.
    QTest::qWait(ViewController::fadeMilliseconds + 100);
    EXPECT_EQ(bottomBarOpacity(screen), 0.0);

    QTest::qWait(50);
    // Far more notches than the story is long, so the wheel has to be stopped at the last offset.
    // The same holds on the way back up.
    scrollWithWheel(page, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBarOpacity(screen) == 1.0; }, 3000));
    EXPECT_EQ(page->contentOffset().y(), page->maximumOffsetY()) << "the wheel stops at the end";

    scrollWithWheel(page, -100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBarOpacity(screen) == 0.0; }, 3000));
    EXPECT_EQ(page->contentOffset().y(), 0) << "and at the top";
}

// The page shows any offset the screen scrolls to, even one above the top
// of the story (a blank near the top centred over the keyboard) or past its
// end, and the blanks move with the text.
TEST(StoryScreen, ThePageShowsOffsetsOutsideTheStory)
{
    StoryScreenHarness screen;
    screen.open(1, 1);
    ScrollView *page = screen.page();
    for (const qreal y : {-92.0, 0.0, page->maximumOffsetY() + 120}) {
        // Unlike the wheel, this call is not held to the story's range. At -92 the text view sits
        // 92 pixels below the page's top, and a blank at height 50 would show at 142.
        page->setContentOffset(QPointF(0, y), false);
        EXPECT_EQ(screen.textView()->mapTo(page, QPoint(0, 0)), QPoint(0, int(-y))) << y;
        EXPECT_EQ(screen.blank(1)->mapTo(page, QPoint(0, 0)).y(), screen.blank(1)->y() - int(y)) << y;
    }
}

TEST(StoryScreen, OnlyThePlayersEditsOfABlankAreReported)
{
    StoryScreenHarness screen;
    screen.store.setBool(SettingsKeys::progressKey(1, 1, 2), true);
    screen.open(1, 1);
    QSignalSpy restored(screen.blank(2), &BlankField::editedByPlayer);
    QSignalSpy typed(screen.blank(1), &BlankField::editedByPlayer);

    screen.window->activateWindow();
    QTest::mouseClick(screen.blank(1), Qt::LeftButton);
    QTest::keyClicks(screen.blank(1), QStringLiteral("lam"));
    screen.blank(1)->setText(QStringLiteral("set by the program"));

    // One report for each of the three typed letters; the text set by the program would have made
    // a fourth.
    EXPECT_EQ(typed.size(), 3);
    EXPECT_EQ(restored.size(), 0);
    EXPECT_EQ(screen.blank(2)->text(), QLatin1String("calm"));
}

TEST(StoryScreen, ABlankReportsWhenThePlayerStartsStopsAndPressesDone)
{
    StoryScreenHarness screen;
    screen.open(1, 1);
    QStringList journal;
    // Slots run in the order they were connected, and the screen connected its own during the
    // layout, ahead of these.
    for (BlankField *field : {screen.blank(1), screen.blank(2)}) {
        const QString name = field->objectName();
        QObject::connect(field, &BlankField::didBeginEditing, [&journal, name] { journal.append(name + " began"); });
        QObject::connect(field, &BlankField::didEndEditing, [&journal, name] { journal.append(name + " ended"); });
        QObject::connect(field, &BlankField::shouldReturn, [&journal, name] { journal.append(name + " done"); });
    }
    // Fields take the keyboard focus only in an active window, and the began and ended entries
    // depend on that focus.
    screen.window->activateWindow();

    QTest::mouseClick(screen.blank(1), Qt::LeftButton);
    QTest::keyClick(screen.blank(1), Qt::Key_Return);
    // Blank 1 has already let go, so this click adds a beginning for blank 2 and no second ending
    // for blank 1.
    QTest::mouseClick(screen.blank(2), Qt::LeftButton);

    // The screen answers Done by letting the blank go, before this journal
    // hears of the key.
    EXPECT_EQ(journal, (QStringList{"blank1 began", "blank1 ended", "blank1 done", "blank2 began"}));
}

// A layout may be started from a blank's own signal (an answer completing
// the story, say): the field must outlive the signal it is sending.
TEST(StoryScreen, ALayoutStartedFromABlanksOwnSignalIsSafe)
{
    StoryScreenHarness screen;
    screen.open(1, 1);
    BlankField *field = screen.blank(1);
    // Sender and receiver live in the same thread, so the new layout runs inside the field's
    // signal, while the key press is still being handled.
    QObject::connect(field, &BlankField::editedByPlayer, screen.viewController, &ViewController::createTextView);
    screen.window->activateWindow();
    QTest::mouseClick(field, Qt::LeftButton);

    QTest::keyClick(field, Qt::Key_L);

    ASSERT_EQ(screen.blanks().size(), 3) << "the new layout's fields, and only those";
    // The old pointer is compared but never followed, since its field may be gone by now.
    EXPECT_NE(screen.blank(1), field);
    // The typed letter did not answer the blank, so the new field starts empty.
    EXPECT_TRUE(screen.blank(1)->text().isEmpty());
}

// What one device should show. Font sizes are in pixels, and the inset is the one for a balance of
// 80, as it changes with the amount.
struct DeviceCase
{
    const char *name;
    DeviceProfile device;
    int storyFontSize;
    int balanceFontSize;
    int balanceInset;
};

class StoryScreenDevices : public ::testing::TestWithParam<DeviceCase>
{
};

TEST_P(StoryScreenDevices, SizesFollowTheDevice)
{
    const DeviceCase &c = GetParam();
    StoryScreenHarness screen(fixturePath(QStringLiteral("packs")), c.device);
    screen.store.setInteger(SettingsKeys::userMoney, 80);
    screen.open(1, 0);

    EXPECT_EQ(screen.window->size(), c.device.screenSize());
    EXPECT_EQ(screen.blank(1)->font().pixelSize(), c.storyFontSize);
    for (const QString &name : {QStringLiteral("moneyLabel"), QStringLiteral("moneyLabel2")}) {
        auto *button = screen.child<Button>(name);
        // Three trailing spaces are part of the button's text.
        EXPECT_EQ(button->text(), QLatin1String("80   ")) << name.toStdString();
        EXPECT_EQ(button->font().pixelSize(), c.balanceFontSize);
        EXPECT_EQ(button->titleEdgeInsets().left(), c.balanceInset);
        EXPECT_EQ(button->contentHorizontalAlignment(), Qt::AlignLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, StoryScreenDevices,
                         ::testing::Values(DeviceCase{"phone", DeviceProfile::phone(), 18, 20, 45},
                                           DeviceCase{"pad", DeviceProfile::pad(), 30, 40, 100}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StoryScreen, BalanceButtonsFollowEveryChangeOfTheBalance)
{
    StoryScreenHarness screen(fixturePath(QStringLiteral("packs")), DeviceProfile::pad());
    screen.store.setInteger(SettingsKeys::userMoney, 80);
    screen.open(1, 0);

    LogCapture log;
    // 80 less 82 gives -2, so the balance may go below zero. The new amount also moves the pad's
    // inset from 100 to 105.
    screen.coins.change(-82);

    EXPECT_EQ(LogCapture::lines().filter(QStringLiteral("MULA")), QStringList{QStringLiteral("MULA 105")})
        << "one line per refresh, not per button";
    for (const QString &name : {QStringLiteral("moneyLabel"), QStringLiteral("moneyLabel2")}) {
        auto *button = screen.child<Button>(name);
        EXPECT_EQ(button->text(), QLatin1String("-2   "));
        EXPECT_EQ(button->titleEdgeInsets().left(), 105);
    }
}

TEST(StoryScreen, TheStoryTextOffersNoMenuAndNoCopy)
{
    StoryScreenHarness screen;
    screen.open(1, 0);
    // A known text is put on the clipboard first, so that any copy would show as a change.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTextEdit *text = screen.textView();

    // The click goes to the viewport, the child widget that receives a text view's mouse events.
    QTest::mouseClick(text->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);

    EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String("before"));
    EXPECT_FALSE(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    // Select all must have done nothing as well; otherwise the story would be left highlighted
    // even without a copy.
    EXPECT_TRUE(text->textCursor().selectedText().isEmpty());
}

} // namespace
