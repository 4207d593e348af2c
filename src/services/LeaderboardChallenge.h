#pragma once

#include <QDateTime>
#include <QString>

// A challenge one player sent another: beat a score or earn an achievement.
struct LeaderboardChallenge
{
    QString challengeId;
    QString issuingPlayerId;
    QString issuingPlayerName;
    QString receivingPlayerId;
    // The leaderboard or achievement the challenge is about.
    QString subjectId;
    // The score to beat on that leaderboard.
    qint64 score = 0;
    QString message;
    QDateTime issueDate;
    // When the receiving player beat the score; null while it is open.
    QDateTime metDate;

    friend bool operator==(const LeaderboardChallenge &, const LeaderboardChallenge &) = default;
};
