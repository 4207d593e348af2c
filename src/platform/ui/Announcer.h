#pragma once

#include <QLabel>

// A line a screen reader speaks when something happens that the player only
// sees (a field turning green, coins won). It is part of its screen's
// accessible tree, but takes no room and draws nothing.
class Announcer : public QLabel
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    // Says message through the accessibility events: as an alert, and as
    // the line's new text.
    void announce(const QString &message);
};
