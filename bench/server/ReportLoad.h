#pragma once

#include "Latencies.h"

#include <QByteArrayList>

#include <chrono>

// Signed-in players reporting scores to quorrin-server at once, each on a
// keep-alive connection of its own in a thread of its own, one report after
// another, as fast as the server answers, until the time or the count runs
// out.
class ReportLoad
{
public:
    struct Result
    {
        qint64 reports = 0;  // answered 200
        qint64 failures = 0; // anything else, or no answer
        QByteArray firstFailure; // its status and body
        double seconds = 0;
        Latencies latencies; // of the answered reports
    };

    ReportLoad(quint16 port, QByteArrayList tokens, QByteArray leaderboardId);

    Result run(std::chrono::milliseconds duration, int mostReportsPerPlayer) const;

private:
    quint16 port;
    QByteArrayList tokens;
    QByteArray leaderboardId;
};
