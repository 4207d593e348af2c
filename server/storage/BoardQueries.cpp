#include "BoardQueries.h"

namespace {

// "is_hidden = FALSE" is what both engines read as a range of their ranking
// indexes: SQLite's hold the flag as a column, PostgreSQL's leave hidden
// rows out. Every statement names a parameter above ?3, so a parameter it
// does not use (the group for everyone, the tie-break of a row for the rows
// below it) can still be bound by its number.
const char everyone[] = "b.leaderboard_id = ?1 AND b.period_key = ?2 AND b.is_hidden = FALSE";
const char oneGroup[] = "b.leaderboard_id = ?1 AND b.period_key = ?2 AND b.group_code = ?3 AND b.is_hidden = FALSE";

const char boardOrder[] = "b.value DESC, b.reached_at, b.player_id";
const char boardOrderReversed[] = "b.value, b.reached_at DESC, b.player_id DESC";

} // namespace

BoardQueries::BoardQueries(const BoardSlice &slice, Numbering numbering)
    : slice(slice.groupCode.isEmpty() ? everyone : oneGroup)
    , numbering(numbering)
{
}

QByteArray BoardQueries::numbered(QByteArray sql) const
{
    // No statement here holds a question mark of its own.
    return numbering == Numbering::Dollar ? sql.replace('?', '$') : sql;
}

QByteArray BoardQueries::rowOf() const
{
    return numbered(rows("b.player_id = ?4", boardOrder));
}

QByteArray BoardQueries::countTiesBefore() const
{
    return numbered("SELECT count(*) FROM board_best b WHERE " + slice
                    + " AND b.value = ?4 AND (b.reached_at, b.player_id) < (?5, ?6)");
}

QByteArray BoardQueries::placeOf(const char *countAbove, const QByteArray &countTiesBefore)
{
    return QByteArray("SELECT above.n, above.n + (") + countTiesBefore + ") FROM (SELECT (" + countAbove
         + ") AS n) AS above";
}

QByteArray BoardQueries::rowsFromTop(int rowCount) const
{
    return numbered(rows(nullptr, boardOrder) + " LIMIT " + limitOf(rowCount, "?4"));
}

QByteArray BoardQueries::rowsAround(int rowCount) const
{
    const QByteArray limit = limitOf(rowCount, "?7");
    return numbered("SELECT *, 0 AS side FROM ("
                    + nearest(tiesBefore(limit), above(limit), "value, reached_at DESC, player_id DESC")
                    + ") AS up WHERE nth <= " + limit + " UNION ALL SELECT *, 1 AS side FROM ("
                    + nearest(tiesAfter(limit), below(limit), "value DESC, reached_at, player_id")
                    + ") AS down WHERE nth <= " + limit + " ORDER BY side, nth");
}

QByteArray BoardQueries::limitOf(int rowCount, const char *parameter) const
{
    return numbering == Numbering::Dollar ? QByteArray::number(qMax(rowCount, 0)) : QByteArray(parameter);
}

QByteArray BoardQueries::nearest(const QByteArray &ties, const QByteArray &beyond, const char *order) const
{
    return "SELECT *, row_number() OVER (ORDER BY part, " + QByteArray(order) + ") AS nth FROM (SELECT *, 0 AS part FROM ("
         + ties + ") AS ties UNION ALL SELECT *, 1 AS part FROM (" + beyond + ") AS beyond) AS near";
}

QByteArray BoardQueries::tiesAfter(const QByteArray &limit) const
{
    return numbered(rows("b.value = ?4 AND (b.reached_at, b.player_id) > (?5, ?6)", boardOrder) + " LIMIT " + limit);
}

QByteArray BoardQueries::below(const QByteArray &limit) const
{
    return numbered(rows("b.value < ?4", boardOrder) + " LIMIT " + limit);
}

QByteArray BoardQueries::tiesBefore(const QByteArray &limit) const
{
    return numbered(rows("b.value = ?4 AND (b.reached_at, b.player_id) < (?5, ?6)", boardOrderReversed)
                    + " LIMIT " + limit);
}

QByteArray BoardQueries::above(const QByteArray &limit) const
{
    return numbered(rows("b.value > ?4", boardOrderReversed) + " LIMIT " + limit);
}

QByteArray BoardQueries::rows(const char *condition, const char *order) const
{
    QByteArray sql = "SELECT b.player_id, p.display_name, b.value, b.reached_at FROM board_best b "
                     "JOIN player p ON p.player_id = b.player_id WHERE "
                   + slice;
    if (condition)
        sql += QByteArray(" AND ") + condition;
    return sql + " ORDER BY " + order;
}
