#include "StoryPage.h"

#include "BlankField.h"
#include "MyTextView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>

namespace {
// The longest line of the story, as on a book's page; a wider page leaves
// the rest to its margins.
constexpr int widestLine = 672;
} // namespace

StoryPage::StoryPage(QWidget *parent)
    : ScrollView(parent)
    , view(new MyTextView(contentView()))
{
    setObjectName(QStringLiteral("scrollView"));
    // A blank that takes the focus is centred by the screen, not merely
    // brought into sight.
    setFollowsFocus(false);
    view->setObjectName(QStringLiteral("textView"));
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    // The fields are placed at rectangles measured in the text view, so it
    // sits at the content's origin.
    view->move(0, 0);
    BlankField::colourFieldsIn(contentView());
}

void StoryPage::setText(const QString &displayedText, const QTextCharFormat &attributes)
{
    view->setFixedWidth(width());
    // Clearing forgets the width the text was laid out at.
    view->clear();
    setMargins();
    view->fitTextToWidth();
    editing = QTextCursor(view->document());
    editing.beginEditBlock();
    editing.insertText(displayedText, attributes);
    QTextBlockFormat leftAligned;
    leftAligned.setAlignment(Qt::AlignLeft);
    editing.select(QTextCursor::Document);
    editing.mergeBlockFormat(leftAligned);
    setLeadingAirHeight(attributes.font().pixelSize());
}

// Clearing the text forgets the margins; the document's own margin stays
// the least.
void StoryPage::setMargins()
{
    QTextFrame *root = view->document()->rootFrame();
    QTextFrameFormat page = root->frameFormat();
    const qreal side = qMax(view->document()->documentMargin(), (width() - widestLine) / 2.0);
    page.setLeftMargin(side);
    page.setRightMargin(side);
    root->setFrameFormat(page);
}

void StoryPage::setLeadingAirHeight(int fontSize)
{
    const int phoneSize = StoryPage::fontSize(DeviceProfile::phone());
    if (fontSize <= phoneSize)
        return;
    QTextBlockFormat air;
    air.setLineHeight(100.0 * phoneSize / fontSize, QTextBlockFormat::ProportionalHeight);
    for (QTextBlock block = view->document()->begin(); block.isValid() && block.text().trimmed().isEmpty();
         block = block.next())
        QTextCursor(block).mergeBlockFormat(air);
}

QString StoryPage::text() const
{
    return view->document()->toRawText();
}

void StoryPage::addAttributes(const QList<BlankRange> &ranges, const QTextCharFormat &attributes)
{
    for (const BlankRange &range : ranges) {
        editing.setPosition(int(range.location));
        editing.setPosition(int(range.location + range.length), QTextCursor::KeepAnchor);
        editing.mergeCharFormat(attributes);
    }
    view->setBlanks(ranges);
}

void StoryPage::layOutText()
{
    // Each change laid out on its own would lay the whole paragraph out
    // again, at a cost that grows with the story's length for every blank.
    // A laid-out paragraph forgets its shaped glyphs unless told to keep
    // them, and measuring where a blank lies would shape it all again.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    editing.endEditBlock();
    editing = QTextCursor();
    view->sizeToFit();
    setContentSize(view->size());
}

QRect StoryPage::frameOfTextRange(const BlankRange &range) const
{
    return view->firstRectForRange(range.location, range.length).translated(view->pos());
}

BlankField *StoryPage::addBlankField(int tag, int count, const QRect &frame, const QFont &font)
{
    auto *field = new BlankField(tag, count, font, contentView());
    field->setGeometry(frame);
    field->show();
    fields.append(field);
    return field;
}

void StoryPage::removeBlankFields()
{
    for (BlankField *field : std::as_const(fields)) {
        // The focus goes back to the page first: hiding a focused field
        // would hand it to the next one.
        if (field->hasFocus())
            contentView()->setFocus(Qt::OtherFocusReason);
        // A field whose own signal started this layout goes from the page
        // now and is deleted once its event is over; the rest go at once,
        // as leaving them for later would cost a long story dearly.
        if (field->isHandlingEvent()) {
            field->hide();
            field->setParent(nullptr);
            field->deleteLater();
        } else {
            delete field;
        }
    }
    fields.clear();
}
