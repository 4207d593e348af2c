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
    // 4 value, 5 reached at, 6 player id: the rows that tie with the row
    // and come before it. The rows above a value are counted apart, from
    // the board's counts, by each engine.
    QByteArray countTiesBefore() const;
    // 4 count (on SQLite; below).
    QByteArray rowsFromTop(int count) const;
    // 4 value, 5 reached at, 6 player id: a row's place (BoardPlace), in one
    // statement, from an engine's count of the rows above the value.
    static QByteArray placeOf(const char *countAbove, const QByteArray &countTiesBefore);
    // 4 value, 5 reached at, 6 player id, 7 count (on SQLite; below): up
    // to count rows right before the given one, then up to count right
    // after it, each side nearest first, each row with its side (0 before, 1 after) in the
    // column sideColumn. On each side the nearest are those that tie with
    // the row, then those beyond the tie: each part is an index range of
    // its own, and the few rows they give are put in order after.
    QByteArray rowsAround(int count) const;
    static constexpr int sideColumn = 6;

private:
    // PostgreSQL plans a statement it prepared once for every value of its
    // parameters, and for a LIMIT it cannot see it guesses a tenth of the
    // board: that plan costs so much more than one for a few rows that it
    // plans such a statement again at every run, which takes longer than
    // running it. So on PostgreSQL the count of rows, a number the caller
    // has checked, is written into the statement, and is not a parameter;
    // SQLite plans each statement as it prepares it, and binds it.
    QByteArray limitOf(int rowCount, const char *parameter) const;
    // The parts of a side, each an index range, nearest first.
    QByteArray tiesAfter(const QByteArray &limit) const;
    QByteArray below(const QByteArray &limit) const;
    QByteArray tiesBefore(const QByteArray &limit) const;
    QByteArray above(const QByteArray &limit) const;
    // The ties' rows, then the rest's, in the given order of both, each
    // with its place nearest first.
    QByteArray nearest(const QByteArray &ties, const QByteArray &beyond, const char *order) const;
    // The rows of the slice that meet the condition (all when it is null).
    QByteArray rows(const char *condition, const char *order) const;
    QByteArray numbered(QByteArray sql) const;

    QByteArray slice;
    Numbering numbering;
};
