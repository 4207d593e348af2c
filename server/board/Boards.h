#pragma once

#include "BoardPeriod.h"
#include "BoardRanking.h"
#include "Clock.h"
#include "Refusal.h"
#include "Stored.h"

class LeaderboardStorage;

// Scores: every report kept, each player's best per leaderboard and period,
// and pages of a board ranked for everyone or for the caller's group.
class Boards
{
public:
    static constexpr int longestPage = 100;

    struct Query
    {
        QString leaderboardId;
        BoardPeriod period = BoardPeriod::AllTime;
        // The caller's group only, instead of everyone.
        bool groupOnly = false;
        // The page with the caller's line in its middle, instead of the top.
        bool aroundCaller = false;
        int count = 10;
    };

    struct Page
    {
        QString periodKey;
        QList<BoardLine> lines;
    };

    Boards(LeaderboardStorage &storage, Clock clock);

    // The value counts on the all-time board and on this week's and today's;
    // the value is the ids of the challenges it met.
    Outcome<QStringList> report(const PlayerRecord &player, const QString &leaderboardId, qint64 value);
    // The caller may be an empty record (no token): then only the top of
    // everyone's board can be read. A caller with no line on the board sees
    // the top where they asked for the page around them.
    Outcome<Page> page(const Query &query, const PlayerRecord &caller);

private:
    Outcome<QList<BoardLine>> pageAround(const BoardSlice &slice, const BoardRow &row, int count,
                                         const QString &callerId);
    Outcome<QList<BoardLine>> ranked(const BoardSlice &slice, const Stored<QList<BoardRow>> &rows,
                                     const QString &callerId);

    LeaderboardStorage &storage;
    Clock clock;
};
