#pragma once

#include <QAccessibleWidget>

class MyTextView;

// The story text as assistive technology sees it: a passage to read, whose
// blanks are told by number, never by the word beneath each field. It has no
// parts of its own to wander into.
class ReadableStory : public QAccessibleWidget
{
public:
    explicit ReadableStory(MyTextView *view);

    // Makes every story text view present itself this way; once is enough.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};
