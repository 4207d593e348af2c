#pragma once

#include "StorageRecords.h"

#include <QByteArray>

// The statements that read one board, each an index range: the index that
// orders the whole board for everyone, or the one that orders each group's
// rows apart. Parameters 1 to 3 are the slice (leaderboard, period, group);
// the rest are each statement's own. Every engine reads a board's rows with
// these same statements, in its own way of numbering parameters.
class BoardQueries
{
public:
    // ?1 for SQLite, $1 for PostgreSQL.
    enum class Numbering { Question, Dollar };

    BoardQueries(const BoardSlice &slice, Numbering numbering);

    // 4 player id.
    QByteArray rowOf() const;
    // 4 value.
    QByteArray countAbove() const;
    // 4 value, 5 reached at, 6 player id.
    QByteArray countBefore() const;
    // Only those that tie with the row and come before it.
    QByteArray countTiesBefore() const;
    // 4 count.
    QByteArray rowsFromTop() const;
    // 4 value, 5 reached at, 6 player id, 7 count: the rows that tie with
    // the given one and come after it, then those below it; nearest first.
    QByteArray tiesAfter() const;
    QByteArray below() const;
    // The same before it, nearest first: ties, then those above.
    QByteArray tiesBefore() const;
    QByteArray above() const;

private:
    // The rows of the slice that meet the condition (all when it is null).
    QByteArray rows(const char *condition, const char *order) const;
    QByteArray numbered(QByteArray sql) const;

    QByteArray slice;
    Numbering numbering;
};
