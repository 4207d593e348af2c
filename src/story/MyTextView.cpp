#include "MyTextView.h"

#include "ReadableStory.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

MyTextView::MyTextView(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(8);
    viewport()->setCursor(Qt::ArrowCursor);
    ReadableStory::install();
}

void MyTextView::setBlanks(const QList<BlankRange> &ranges)
{
    const QString text = document()->toRawText();
    QString masked;
    qsizetype from = 0;
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        masked += text.mid(from, ranges.at(i).location - from);
        masked += tr("[blank %1]").arg(i + 1);
        from = ranges.at(i).location + ranges.at(i).length;
    }
    masked += text.mid(from);
    // Paragraphs are read as lines; the page's air around the story is not.
    readable = masked.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                   .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                   .trimmed();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void MyTextView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void MyTextView::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

QRect MyTextView::firstRectForRange(qsizetype location, qsizetype length) const
{
    QTextDocument *doc = document();
    const QTextBlock block = doc->findBlock(int(location));
    const QTextLayout *layout = block.layout();
    if (!block.isValid() || !layout)
        return {};
    const int start = int(location) - block.position();
    const QTextLine line = layout->lineForTextPosition(start);
    if (!line.isValid())
        return {};
    // The range ends on this line, or the line ends first.
    const int lineEnd = line.textStart() + line.textLength();
    const int end = int(qMin<qsizetype>(start + length, lineEnd));
    const qreal left = line.cursorToX(start);
    const qreal right = line.cursorToX(end);

    const QPointF blockOrigin = doc->documentLayout()->blockBoundingRect(block).topLeft();
    const QRectF inDocument(blockOrigin.x() + left, blockOrigin.y() + line.y(), right - left, line.height());
    // Document coordinates to this view's: past the frame, less any scroll.
    const QPointF offset = viewport()->geometry().topLeft()
                           - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return inDocument.translated(offset).toAlignedRect();
}

void MyTextView::fitTextToWidth()
{
    // The view's own width, not its viewport's: this may run before the
    // viewport has been laid out. Setting even the same width lays the whole
    // text out again.
    const qreal textWidth = width() - frameWidth() * 2;
    if (document()->textWidth() != textWidth)
        document()->setTextWidth(textWidth);
}

void MyTextView::sizeToFit()
{
    fitTextToWidth();
    const int height = int(std::ceil(document()->size().height())) + frameWidth() * 2;
    setFixedHeight(height);
}
