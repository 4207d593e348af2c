#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardError.h"
#include "LeaderboardScore.h"

#include <QVariantMap>

#include <optional>

// What the leaderboard client tells its one delegate, always on the main thread
// and never from inside the call that caused it.
class LeaderboardClientDelegate
{
public:
    virtual ~LeaderboardClientDelegate() = default;

    // Nobody is signed in while the service is reachable: offer the sign-in.
    virtual void signInRequested() = 0;
    // "status" = "GameCenter Available" when available; otherwise "title" and "message".
    virtual void availabilityChanged(const QVariantMap &availability) = 0;
    virtual void errorOccurred(const LeaderboardError &error) = 0;
    // The service answered a score or achievement report. One that failed stays queued.
    virtual void scoreReported(const LeaderboardScore &score,
                               const std::optional<LeaderboardError> &error) = 0;
    virtual void achievementReported(const LeaderboardAchievement &achievement,
                                     const std::optional<LeaderboardError> &error) = 0;
    // The report is kept for upload when the service is available again.
    virtual void scoreSaved(const LeaderboardScore &score) = 0;
    virtual void achievementSaved(const LeaderboardAchievement &achievement) = 0;
};
