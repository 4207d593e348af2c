/*
 * Builds the leaderboard errors by aggregate initialisation, so the values in braces must follow
 * the order in which the struct declares its fields.
 */
#include "LeaderboardError.h"

QString LeaderboardError::unavailableDomain()
{
    return QStringLiteral("GameCenter Unavailable");
}

QString LeaderboardError::offlineDomain()
{
    return QStringLiteral("Internet unavailable - could not connect to the internet. "
                          "Connect to WiFi or a Cellular Network to upload data to GameCenter.");
}

QString LeaderboardError::noGroupDomain()
{
    return QStringLiteral("You are in no group.");
}

LeaderboardError LeaderboardError::offline()
{
    return {offlineDomain(), QStringLiteral("The leaderboard service cannot be reached.")};
}

LeaderboardError LeaderboardError::unavailable(const QString &message)
{
    // isFinal is left out here and keeps its default, false.
    return {unavailableDomain(), message};
}

LeaderboardError LeaderboardError::noGroup()
{
    return {noGroupDomain(), QStringLiteral("The player is in no group, so the group's board has nobody to show.")};
}

LeaderboardError LeaderboardError::refused(const QString &message)
{
    // The domain is the same as unavailable()'s, so only isFinal tells the two apart; even with
    // equal messages they compare unequal.
    return {unavailableDomain(), message, true};
}
