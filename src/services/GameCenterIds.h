#pragma once

#include <QString>

// The leaderboard and achievement identifiers the game reports to, in one place
// so a typo can never split a player's progress over two records.
namespace GameCenterIds {

inline const QString highScoresLeaderboard = QStringLiteral("theBlanksHighScoresQuorrin1");

inline const QString fiveStoriesAchievement = QStringLiteral("complete5levelsquorrin1");
inline const QString tenStoriesAchievement = QStringLiteral("complete10levelsquorrin1");
inline const QString twentyStoriesAchievement = QStringLiteral("complete20levelsquorrin1");

// The title screen's own trial actions report to these.
inline const QString playerScoresLeaderboard = QStringLiteral("grp.PlayerScores");
inline const QString firstAchievement = QStringLiteral("grp.FirstAchievement");
inline const QString secondAchievement = QStringLiteral("grp.SecondAchievement");

} // namespace GameCenterIds
