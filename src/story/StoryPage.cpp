#include "StoryPage.h"

#include "BlankField.h"
#include "MyTextView.h"

#include <QTextCursor>

StoryPage::StoryPage(QWidget *parent)
    : ScrollView(parent)
    , view(new MyTextView(contentView()))
{
    setObjectName(QStringLiteral("scrollView"));
    view->setObjectName(QStringLiteral("textView"));
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    // The fields are placed at rectangles measured in the text view, so it
    // sits at the content's origin.
    view->move(0, 0);
}

void StoryPage::setText(const QString &displayedText, const QTextCharFormat &attributes)
{
    view->setFixedWidth(width());
    view->clear();
    QTextCursor cursor(view->document());
    cursor.insertText(displayedText, attributes);
    QTextBlockFormat leftAligned;
    leftAligned.setAlignment(Qt::AlignLeft);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(leftAligned);

    view->sizeToFit();
    setContentSize(view->size());
}

QString StoryPage::text() const
{
    return view->document()->toRawText();
}

void StoryPage::addAttributes(const BlankRange &range, const QTextCharFormat &attributes)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(int(range.location));
    cursor.setPosition(int(range.location + range.length), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(attributes);
}

QRect StoryPage::frameOfTextRange(const BlankRange &range) const
{
    return view->firstRectForRange(range.location, range.length).translated(view->pos());
}

BlankField *StoryPage::addBlankField(int tag, const QRect &frame, const QFont &font)
{
    auto *field = new BlankField(tag, font, contentView());
    field->setGeometry(frame);
    field->show();
    fields.append(field);
    return field;
}

void StoryPage::removeBlankFields()
{
    for (BlankField *field : std::as_const(fields)) {
        // Focus let go of first: hiding a focused field would hand the focus
        // to the next one.
        if (field->hasFocus())
            field->clearFocus();
        field->hide();
        field->setParent(nullptr);
        field->deleteLater();
    }
    fields.clear();
}
