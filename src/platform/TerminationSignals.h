#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns the process being asked to end (SIGTERM from the session, a service
// manager or a kill, SIGINT from a terminal, SIGHUP from a closed one) into a
// call on the event loop: by default the loop ends, so the game ends the way
// closing its window ends it, its files closed; a server first finishes what
// it has accepted.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> whenAsked = &QCoreApplication::quit,
                                QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void received();

    // The signal handler writes the signal's number into one end; the event
    // loop reads it from the other.
    int ends[2] = {-1, -1};
    QSocketNotifier *notifier = nullptr;
    std::function<void()> whenAsked;
};
