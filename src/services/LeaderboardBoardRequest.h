#pragma once

#include <QString>

// Which scores a board ranks: every one, this UTC week's (from Monday), or today's (UTC).
enum class BoardPeriod { AllTime, ThisWeek, Today };
// Whose scores a board ranks: every player's, or those of the player's group.
enum class BoardScope { Everyone, MyGroup };
// Which lines of a board: the top, or the page with the player's own line in its middle.
enum class BoardPage { Top, AroundPlayer };

// One page of one leaderboard, as a view asks the service for it.
struct BoardRequest
{
    static constexpr int maximumCount = 100;

    QString leaderboardId;
    BoardPeriod period = BoardPeriod::AllTime;
    BoardScope scope = BoardScope::Everyone;
    BoardPage page = BoardPage::Top;
    // Lines on the page, 1 to maximumCount.
    int count = 10;

    friend bool operator==(const BoardRequest &, const BoardRequest &) = default;
};
