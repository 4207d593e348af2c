#pragma once

#include <QString>

#include <functional>
#include <optional>

class LeaderboardClient;
struct LeaderboardError;

// The leaderboard actions the title and settings screens both offer, each
// on its own leaderboard and achievements: a score one better than the
// best, two achievements earned in turn, and the challenges written to the
// log.
class GameCenterActions
{
public:
    static void reportScore(LeaderboardClient &leaderboard, const QString &leaderboardId);
    // The first achievement complete earns the second; neither begun, the
    // first completes and the second gets half way.
    static void reportAchievement(LeaderboardClient &leaderboard, const QString &first, const QString &second);
    // loaded, when given, runs once the challenges have come.
    static void loadChallenges(LeaderboardClient &leaderboard, std::function<void()> loaded = {});
    // An error as the log shows it: its domain and message, or "(null)".
    static QString describe(const std::optional<LeaderboardError> &error);
};
