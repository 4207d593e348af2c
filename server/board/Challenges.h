#pragma once

#include "Clock.h"
#include "Refusal.h"
#include "StorageRecords.h"

#include <QList>

class LeaderboardStorage;

// One player daring another, by display name, to beat a score on a
// leaderboard. A challenge is met by the first score its receiver reports
// there above it (Boards::report meets it in the same commit).
class Challenges
{
public:
    struct Dare
    {
        QString receiverName;
        QString leaderboardId;
        qint64 score = 0;
        QString message;
    };

    Challenges(LeaderboardStorage &storage, Clock clock);

    Outcome<ChallengeRecord> issue(const PlayerRecord &issuer, const Dare &dare);
    // Newest first.
    Outcome<QList<ChallengeRecord>> received(const PlayerRecord &player);

private:
    LeaderboardStorage &storage;
    Clock clock;
};
