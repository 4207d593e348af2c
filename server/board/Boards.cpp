#include "Boards.h"

#include "LeaderboardStorage.h"
#include "ReportedValues.h"

Boards::Boards(LeaderboardStorage &storage, Clock clock)
    : storage(storage)
    , clock(std::move(clock))
{
}

Outcome<QStringList> Boards::report(const PlayerRecord &player, const QString &leaderboardId, qint64 value)
{
    QString problem = ReportedValues::identifierProblem(leaderboardId);
    if (problem.isEmpty())
        problem = ReportedValues::scoreProblem(value);
    if (!problem.isEmpty())
        return Refusal::invalid("invalid_score", problem);
    const QDateTime now = clock();
    const Stored<QStringList> met =
        storage.recordScore({player.playerId, leaderboardId, value, now, BoardPeriods::keysAt(now)});
    if (!met.isDone())
        return Refusal::unavailable();
    return met.value;
}

Outcome<Boards::Page> Boards::page(const Query &query, const PlayerRecord &caller)
{
    const QString problem = ReportedValues::identifierProblem(query.leaderboardId);
    if (!problem.isEmpty())
        return Refusal::invalid("invalid_board", problem);
    if (query.count < 1 || query.count > longestPage)
        return Refusal::invalid("invalid_board", QStringLiteral("A page has 1 to %1 lines.").arg(longestPage));
    if ((query.groupOnly || query.aroundCaller) && caller.playerId.isEmpty())
        return Refusal::notSignedIn(QStringLiteral("Sign in to see your group or your place."));
    if (query.groupOnly && caller.groupCode.isEmpty())
        return Refusal::invalid("no_group", QStringLiteral("Join a group to see its board."));

    const BoardSlice slice{query.leaderboardId, BoardPeriods::key(query.period, clock()),
                           query.groupOnly ? caller.groupCode : QString()};
    Stored<BoardRow> callerRow;
    if (query.aroundCaller) {
        callerRow = storage.rowOf(slice, caller.playerId);
        if (callerRow.status == StorageStatus::Failed)
            return Refusal::unavailable();
    }
    const Outcome<QList<BoardLine>> lines =
        callerRow.isDone() ? pageAround(slice, callerRow.value, query.count, caller.playerId)
                           : ranked(slice, storage.rowsFromTop(slice, query.count), caller.playerId);
    if (lines.refusal)
        return *lines.refusal;
    return Page{slice.periodKey, lines.value};
}

// The caller's line in the middle, or as near it as the top and the bottom
// of the board allow.
Outcome<QList<BoardLine>> Boards::pageAround(const BoardSlice &slice, const BoardRow &row, int count,
                                             const QString &callerId)
{
    const Stored<RowsAround> around = storage.rowsAround(slice, row, count - 1);
    if (!around.isDone())
        return Refusal::unavailable();
    const QList<BoardRow> &before = around.value.before;
    const QList<BoardRow> &after = around.value.after;
    const qsizetype room = count - 1;
    qsizetype beforeTaken = qMin(before.size(), room / 2);
    const qsizetype afterTaken = qMin(after.size(), room - beforeTaken);
    beforeTaken = qMin(before.size(), room - afterTaken);
    QList<BoardRow> rows = before.mid(before.size() - beforeTaken);
    rows.append(row);
    rows += after.mid(0, afterTaken);
    return ranked(slice, {StorageStatus::Done, rows}, callerId);
}

Outcome<QList<BoardLine>> Boards::ranked(const BoardSlice &slice, const Stored<QList<BoardRow>> &rows,
                                         const QString &callerId)
{
    if (!rows.isDone())
        return Refusal::unavailable();
    if (rows.value.isEmpty())
        return QList<BoardLine>();
    const Stored<BoardPlace> first = storage.placeOf(slice, rows.value.first());
    if (!first.isDone())
        return Refusal::unavailable();
    return BoardRanking::rank(rows.value, first.value.above, first.value.before, callerId);
}
