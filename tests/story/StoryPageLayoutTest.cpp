#include "StoryScreenHarness.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The story's first line and its widest, as laid out on a device's page.
struct PageLines
{
    int pageWidth = 0;
    // From the page's top edge to the top of the story's first line.
    int roomAbove = 0;
    // Where the story's lines start, and the room their longest leaves on
    // the right.
    int left = 0;
    int roomRight = 0;
};

PageLines pageLines(const DeviceProfile &device)
{
    StoryScreenHarness screen(fixturePath(QStringLiteral("packs")), device);
    screen.open(1, 0);
    QTextEdit *text = screen.textView();
    // The story starts after the 7 characters of air.
    const QTextBlock story = text->document()->findBlock(7);
    const QRectF block = text->document()->documentLayout()->blockBoundingRect(story);
    const QTextLayout *layout = story.layout();
    qreal right = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        right = qMax(right, block.left() + layout->lineAt(i).naturalTextRect().right());

    PageLines lines;
    lines.pageWidth = screen.page()->width();
    lines.roomAbove = text->mapTo(screen.page(), block.topLeft().toPoint()).y();
    lines.left = int(block.left() + layout->lineAt(0).naturalTextRect().left());
    lines.roomRight = lines.pageWidth - int(std::ceil(right));
    return lines;
}

// The tablet's larger type must not push the story down its page, and its
// wide page keeps its lines to a book's measure between even margins.
TEST(StoryPageLayout, OnTheTabletTheStoryStartsAsHighAsOnThePhoneBetweenBookMargins)
{
    const PageLines phone = pageLines(DeviceProfile::phone());
    const PageLines pad = pageLines(DeviceProfile::pad());

    EXPECT_LE(pad.roomAbove, phone.roomAbove);
    EXPECT_GT(pad.roomAbove, 0) << "the page still opens with some air";

    EXPECT_EQ(phone.left, 8) << "the phone's narrow page keeps its narrow margins";
    EXPECT_GE(pad.left, pad.pageWidth / 16);
    EXPECT_GE(pad.roomRight, pad.left) << "no line runs into the right margin";
    EXPECT_GE(phone.roomRight, phone.left);
}

} // namespace
