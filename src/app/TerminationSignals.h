#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop when the process is asked to end (SIGTERM from the
// session or a kill, SIGINT from a terminal, SIGHUP from a closed one), so
// the game ends the way closing its window ends it, its files closed.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void received();

    // The signal handler writes the signal's number into one end; the event
    // loop reads it from the other.
    int ends[2] = {-1, -1};
    QSocketNotifier *notifier = nullptr;
};
