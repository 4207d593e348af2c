#pragma once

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

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
