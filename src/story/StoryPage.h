#pragma once

#include "BlankFinder.h"
#include "DeviceProfile.h"
#include "ScrollView.h"

#include <QList>
#include <QTextCharFormat>
#include <QTextCursor>

class BlankField;
class MyTextView;

// The story as a scrolling page: the text laid out at the top of the page's
// content, and a field over each blank at the rectangle its text takes.
class StoryPage : public ScrollView
{
    Q_OBJECT
public:
    explicit StoryPage(QWidget *parent = nullptr);

    // The size of the story's type on a device: larger on the tablet.
    static int fontSize(const DeviceProfile &device) { return device.isPad() ? 30 : 18; }

    MyTextView *textView() const { return view; }

    // Sets the text in the given attributes; it is laid out by layOutText,
    // once every attribute is added, so that a long story is laid out once.
    // On a wide page the lines keep to a readable length between margins,
    // and the empty lines before the story keep the height they have at the
    // phone's type, so that larger type does not push the story down.
    void setText(const QString &displayedText, const QTextCharFormat &attributes);
    // The text as laid out: offsets into it are document positions.
    QString text() const;
    void addAttributes(const QList<BlankRange> &ranges, const QTextCharFormat &attributes);
    // Lays the text out left aligned, as tall as it needs at the page's
    // width, and makes the page's content that size.
    void layOutText();
    // Where the first laid-out line of the range is, in the page's content.
    QRect frameOfTextRange(const BlankRange &range) const;

    // The field over blank tag of count, at frame in the page's content.
    BlankField *addBlankField(int tag, int count, const QRect &frame, const QFont &font);
    // In reading order.
    const QList<BlankField *> &blankFields() const { return fields; }
    // The fields go from the page at once; one whose own signal started a
    // new layout is deleted once that signal is over.
    void removeBlankFields();

private:
    void setMargins();
    void setLeadingAirHeight(int fontSize);

    MyTextView *view;
    // Open from setText to layOutText: the document waits to lay out.
    QTextCursor editing;
    QList<BlankField *> fields;
};
