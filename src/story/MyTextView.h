#pragma once

#include "BlankFinder.h"

#include <QRect>
#include <QTextEdit>

// The story text: read-only, offering no edit menu, no selection and no
// copy, and able to say where a range of its text was laid out.
class MyTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit MyTextView(QWidget *parent = nullptr);

    // The rectangle, in this view's coordinates, of the first laid-out line
    // of the range [location, location + length) of the document's text.
    QRect firstRectForRange(qsizetype location, qsizetype length) const;
    // Lays the text out at the view's width: done before the text is set,
    // the text is laid out once, at the width it keeps.
    void fitTextToWidth();
    // Makes the view exactly as tall as its laid-out text at its width.
    void sizeToFit();

    // The story as a screen reader reads it: the text with each blank's
    // word, which lies under its field, told only as the blank's number.
    QString readableText() const { return readable; }
    // Masks the blanks of the document's text; set once they are known.
    void setBlanks(const QList<BlankRange> &ranges);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The text has nothing to do with a key: it goes on to the page, which
    // scrolls with it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString readable;
};
