#pragma once

#include <QElapsedTimer>
#include <QObject>

// Notes in the log how long the launch took, from the program's start to
// its first window drawn: the figure a player feels, and the one the launch
// benchmark waits for.
class FirstFrameNote : public QObject
{
public:
    // started runs from the program's start.
    explicit FirstFrameNote(QElapsedTimer started);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer started;
};
