#pragma once

#include <QtGlobal>

class LeaderboardClient;

// What the story screen tells the leaderboard: the score each right answer
// brings, and the achievement the stories completed have reached.
class LeaderboardReports
{
public:
    explicit LeaderboardReports(LeaderboardClient &leaderboard);

    void reportScore(qint32 score);
    void storyCompleted(qint32 storiesCompleted) { completed = storiesCompleted; }
    // Sent again on every check until the next story is completed; the
    // leaderboard keeps only the best percent, so the repeats cost nothing.
    void reportAchievements();

private:
    LeaderboardClient &leaderboard;
    qint32 completed = 0;
};
