#include "GameCenterActions.h"

#include "LeaderboardClient.h"
#include "ScreensLog.h"

#include <limits>

namespace {

QString describeChallenges(const QList<LeaderboardChallenge> &challenges)
{
    QStringList items;
    for (const LeaderboardChallenge &challenge : challenges)
        items << QStringLiteral("%1 from %2 on %3").arg(challenge.challengeId, challenge.issuingPlayerId,
                                                          challenge.subjectId);
    return QStringLiteral("(%1)").arg(items.join(QStringLiteral(", ")));
}

} // namespace

void GameCenterActions::reportScore(LeaderboardClient &leaderboard, const QString &leaderboardId)
{
    const qint32 best = leaderboard.bestScore(leaderboardId);
    // A best at the top of the range is reported again rather than wrapped round.
    const qint32 next = best == std::numeric_limits<qint32>::max() ? best : best + 1;
    leaderboard.reportScore(next, leaderboardId, 0);
}

void GameCenterActions::reportAchievement(LeaderboardClient &leaderboard, const QString &first, const QString &second)
{
    if (leaderboard.achievementProgress(first) == 100.0)
        leaderboard.reportAchievement(second, 100.0, true);
    if (leaderboard.achievementProgress(first) == 0.0) {
        leaderboard.reportAchievement(first, 100.0, true);
        leaderboard.reportAchievement(second, 50.0, false);
    }
    qCInfo(lcScreens, "Achievement One Progress: %f | Achievement Two Progress: %f",
           leaderboard.achievementProgress(first), leaderboard.achievementProgress(second));
}

void GameCenterActions::loadChallenges(LeaderboardClient &leaderboard, std::function<void()> loaded)
{
    leaderboard.loadChallenges([loaded = std::move(loaded)](const QList<LeaderboardChallenge> &challenges,
                                                            const std::optional<LeaderboardError> &error) {
        if (loaded)
            loaded();
        qCInfo(lcScreens, "GC Challenges: %s | Error: %s", qUtf8Printable(describeChallenges(challenges)),
               qUtf8Printable(describe(error)));
    });
}

QString GameCenterActions::describe(const std::optional<LeaderboardError> &error)
{
    return error ? QStringLiteral("%1 (%2)").arg(error->domain, error->message) : QStringLiteral("(null)");
}
