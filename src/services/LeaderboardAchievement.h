#pragma once

#include <QDateTime>
#include <QString>

// How far a player has come towards one achievement, as last reported.
struct LeaderboardAchievement
{
    QString identifier;
    double percentComplete = 0.0;
    bool showsCompletionBanner = false;
    QString playerId;
    QDateTime lastReportedDate;

    bool isCompleted() const { return percentComplete >= 100.0; }

    friend bool operator==(const LeaderboardAchievement &, const LeaderboardAchievement &) = default;
};
