#include "StoryScreenHarness.h"

#include "BlankFinder.h"
#include "Button.h"
#include "CoinBalance.h"
#include "NotificationCenter.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// How much of a field is painted in a colour: a blank is red or green
// wherever its text and border are not.
double shareOf(QWidget *widget, QColor colour)
{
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
    return textView->cursorForPosition(textView->viewport()->mapFrom(textView, pointInTextView)).position();
}

qreal bottomBarOpacity(const StoryScreenHarness &screen)
{
    return static_cast<QGraphicsOpacityEffect *>(screen.child(QStringLiteral("bottomView"))->graphicsEffect())->opacity();
}

TEST(StoryScreen, BlankFieldsCarryTagsInTextOrderOverTheirWords)
{
    StoryScreenHarness screen;
    screen.open(1, 1);

    const QString text = screen.textView()->document()->toRawText();
    const QList<BlankRange> ranges = BlankFinder::findBlanks(text);
    ASSERT_EQ(ranges.size(), 3);
    ASSERT_EQ(screen.blanks().size(), 3);
    for (int tag = 1; tag <= 3; ++tag) {
        QLineEdit *field = screen.blank(tag);
        ASSERT_TRUE(field) << "blank " << tag;
        EXPECT_EQ(field->property("tag").toInt(), tag);
        const int under = positionUnder(screen.textView(), field->geometry().center());
        const BlankRange range = ranges.at(tag - 1);
        EXPECT_GE(under, range.location) << "blank " << tag;
        EXPECT_LE(under, range.location + range.length) << "blank " << tag;
    }
    EXPECT_EQ(text.mid(ranges.first().location, ranges.first().length), QLatin1String("`lamp`"));
    EXPECT_LT(screen.blank(1)->y(), screen.blank(2)->y());
}

TEST(StoryScreen, OpenBlanksAreRedAndEmptyAnsweredOnesGreenDisabledAndFilled)
{
    StoryScreenHarness screen;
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
    pack.close();

    StoryScreenHarness screen(packs.path());
    screen.open(1, 0);

    QLineEdit *field = screen.blank(1);
    ASSERT_TRUE(field);
    const int lineHeight = field->height();
    EXPECT_LT(lineHeight, 2 * QFontMetrics(screen.textView()->font()).height() + 4);
    const QString text = screen.textView()->document()->toRawText();
    const int start = int(text.indexOf(QLatin1Char('`')));
    // The field begins at the blank and runs to the end of its first line.
    EXPECT_EQ(positionUnder(screen.textView(), field->geometry().topLeft() + QPoint(2, lineHeight / 2)), start);
    const int lastCovered = positionUnder(screen.textView(), QPoint(field->geometry().right() - 2, field->y() + lineHeight / 2));
    EXPECT_LT(lastCovered, text.indexOf(QLatin1String("` at last")));
    EXPECT_GT(lastCovered, start);
}

struct NavigationCase
{
    const char *name;
    int story;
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
    screen.open(4, 0);

    EXPECT_TRUE(screen.blanks().isEmpty());
    EXPECT_FALSE(screen.child<QPushButton>(QStringLiteral("nextButton"))->isEnabled());
    EXPECT_FALSE(screen.child<QPushButton>(QStringLiteral("prevButton"))->isEnabled());
}

TEST(StoryScreen, ABarFadesInAtOnceWhenTheStoryFitsTheScreen)
{
    StoryScreenHarness screen;
    screen.open(1, 0);

    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBarOpacity(screen) == 1.0; }, 3000));
}

TEST(StoryScreen, TheBarFollowsTheReaderToTheEndAndAwayFromIt)
{
    StoryScreenHarness screen;
    screen.open(1, 1);
    QScrollBar *scroll = screen.child<QScrollArea>(QStringLiteral("scrollView"))->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the long story must not fit the phone's screen";
    QTest::qWait(ViewController::fadeMilliseconds + 100);
    EXPECT_EQ(bottomBarOpacity(screen), 0.0);

    scroll->setValue(scroll->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBarOpacity(screen) == 1.0; }, 3000));

    scroll->setValue(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBarOpacity(screen) == 0.0; }, 3000));
}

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

TEST(StoryScreen, BalanceButtonsFollowTheStoreThroughTheNotification)
{
    StoryScreenHarness screen(fixturePath(QStringLiteral("packs")), DeviceProfile::pad());
    screen.store.setInteger(SettingsKeys::userMoney, 80);
    screen.open(1, 0);

    screen.store.setInteger(SettingsKeys::userMoney, -2);
    QObject poster;
    NotificationCenter::defaultCenter().post(CoinBalance::updateNotification, &poster);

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
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTextEdit *text = screen.textView();

    QTest::mouseClick(text->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);

    EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String("before"));
    EXPECT_FALSE(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    EXPECT_TRUE(text->textCursor().selectedText().isEmpty());
}

} // namespace
