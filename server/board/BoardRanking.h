#pragma once

#include "StorageRecords.h"

#include <QList>

// One line of a board as a player sees it.
struct BoardLine
{
    qint64 rank = 0;
    BoardRow row;
    bool isCaller = false;

    friend bool operator==(const BoardLine &, const BoardLine &) = default;
};

// Ranks as players know them: equal values share a rank, and the next value
// down skips the places they took (100, 90, 90, 80 rank 1, 2, 2, 4).
class BoardRanking
{
public:
    // Ranks consecutive rows of a board, given how many rows have a value
    // above the first row's and how many come before it in board order.
    static QList<BoardLine> rank(const QList<BoardRow> &rows, qint64 aboveFirst, qint64 beforeFirst,
                                 const QString &callerId);
};
