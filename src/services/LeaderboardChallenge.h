#pragma once

#include <QDateTime>
#include <QString>

// A challenge one player sent another: beat a score or earn an achievement.
struct LeaderboardChallenge
{
    QString challengeId;
    QString issuingPlayerId;
    QString receivingPlayerId;
    // The leaderboard or achievement the challenge is about.
    QString subjectId;
    QString message;
    QDateTime issueDate;

    friend bool operator==(const LeaderboardChallenge &, const LeaderboardChallenge &) = default;
};
