#pragma once

#include "LeaderboardError.h"

#include <QCoreApplication>
#include <QString>

// What the leaderboard views tell the player when the service did not do
// something: the error's own sentence where it is one the player can act on
// (offline, in no group), else what did not happen with the service's detail.
inline QString leaderboardErrorText(const LeaderboardError &error, const QString &whatDidNotHappen)
{
    if (error.domain == LeaderboardError::offlineDomain() || error.domain == LeaderboardError::noGroupDomain())
        return error.domain;
    return QCoreApplication::translate("LeaderboardView", "%1: %2").arg(whatDidNotHappen, error.message);
}
