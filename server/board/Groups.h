#pragma once

#include "Clock.h"
#include "Refusal.h"
#include "StorageRecords.h"

class LeaderboardStorage;
class QRandomGenerator;

// Groups of players who rank among themselves as well as among everyone. A
// player is in one group at most; joining another leaves the first.
class Groups
{
public:
    Groups(LeaderboardStorage &storage, Clock clock, QRandomGenerator &random);

    // A new group with a fresh join code, its creator its first member; the
    // value is the code.
    Outcome<QString> create(const PlayerRecord &creator);
    Outcome<QString> join(const PlayerRecord &player, const QString &typedCode);

    static Refusal unknownGroup();

private:
    LeaderboardStorage &storage;
    Clock clock;
    QRandomGenerator &random;
};
