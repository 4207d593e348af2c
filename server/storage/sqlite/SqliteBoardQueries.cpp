#include "SqliteBoardQueries.h"

namespace {

const char everyone[] = "b.leaderboard_id = ?1 AND b.period_key = ?2 AND b.is_hidden = 0";
// Every statement names a parameter above ?3, so a parameter it does not use
// (the group for everyone, the tie-break of a row for the rows below it) can
// still be bound by its number.
const char oneGroup[] = "b.leaderboard_id = ?1 AND b.period_key = ?2 AND b.group_code = ?3 AND b.is_hidden = 0";

const char boardOrder[] = "b.value DESC, b.reached_at, b.player_id";
const char boardOrderReversed[] = "b.value, b.reached_at DESC, b.player_id DESC";

} // namespace

SqliteBoardQueries::SqliteBoardQueries(const BoardSlice &slice)
    : slice(slice.groupCode.isEmpty() ? everyone : oneGroup)
{
}

QByteArray SqliteBoardQueries::rowOf() const
{
    return rows("b.player_id = ?4", boardOrder);
}

QByteArray SqliteBoardQueries::countAbove() const
{
    return "SELECT count(*) FROM board_best b WHERE " + slice + " AND b.value > ?4";
}

QByteArray SqliteBoardQueries::countBefore() const
{
    return "SELECT (SELECT count(*) FROM board_best b WHERE " + slice + " AND b.value > ?4)"
         + " + (SELECT count(*) FROM board_best b WHERE " + slice
         + " AND b.value = ?4 AND (b.reached_at, b.player_id) < (?5, ?6))";
}

QByteArray SqliteBoardQueries::rowsFromTop() const
{
    return rows(nullptr, boardOrder) + " LIMIT ?4";
}

QByteArray SqliteBoardQueries::tiesAfter() const
{
    return rows("b.value = ?4 AND (b.reached_at, b.player_id) > (?5, ?6)", boardOrder) + " LIMIT ?7";
}

QByteArray SqliteBoardQueries::below() const
{
    return rows("b.value < ?4", boardOrder) + " LIMIT ?7";
}

QByteArray SqliteBoardQueries::tiesBefore() const
{
    return rows("b.value = ?4 AND (b.reached_at, b.player_id) < (?5, ?6)", boardOrderReversed) + " LIMIT ?7";
}

QByteArray SqliteBoardQueries::above() const
{
    return rows("b.value > ?4", boardOrderReversed) + " LIMIT ?7";
}

QByteArray SqliteBoardQueries::rows(const char *condition, const char *order) const
{
    QByteArray sql = "SELECT b.player_id, p.display_name, b.value, b.reached_at FROM board_best b "
                     "JOIN player p ON p.player_id = b.player_id WHERE "
                   + slice;
    if (condition)
        sql += QByteArray(" AND ") + condition;
    return sql + " ORDER BY " + order;
}
