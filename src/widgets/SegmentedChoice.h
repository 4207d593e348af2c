#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

class QPushButton;

// A row of buttons of which one is always chosen, as a phone's segmented
// control. Each is reached with Tab and chosen with Space or Return; a
// screen reader hears each as a checked or unchecked button of the named
// choice. Frames marked "segmented" and buttons marked "segment" (with their
// "position": first, middle or last) take their look from the sheet or
// screen that holds them.
class SegmentedChoice : public QFrame
{
    Q_OBJECT
public:
    SegmentedChoice(const QString &accessibleName, const QStringList &titles, QWidget *parent = nullptr);

    int chosen() const { return current; }
    QList<QPushButton *> buttons() const { return segments; }

Q_SIGNALS:
    // The player chose another segment.
    void chosenChanged(int index);

private:
    void choose(int index);

    QList<QPushButton *> segments;
    int current = 0;
};
