#include "CrowdedBoard.h"

#include "PgSession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace {

// Ids shaped as the server's are (UUIDs), made from the row's number.
constexpr const char *idOfRow = "md5('quorrin bench ' || n)::uuid::text";

// The statement of the engine's migrations that counts every best there
// is: the one that starts a line with "INSERT INTO board_count (" (the
// trigger's own, indented inside its function, counts one best at a time).
QByteArray countsFillStatement()
{
    QByteArray statement;
    const QDir folder(QStringLiteral(QUORRIN_POSTGRES_MIGRATIONS));
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        const qsizetype start = text.indexOf("\nINSERT INTO board_count (");
        const qsizetype end = start < 0 ? -1 : text.indexOf(';', start);
        if (end > start)
            statement = text.mid(start + 1, end - start - 1);
    }
    return statement;
}

} // namespace

CrowdedBoard::CrowdedBoard(QByteArray leaderboardId, qint64 players)
    : board(std::move(leaderboardId))
    , count(players)
{
}

bool CrowdedBoard::write(PgSession &database, QString *problem) const
{
    const QByteArray players = QByteArray::number(count);
    const QByteArray highest = QByteArray::number(highestValue);
    const QByteArray id = idOfRow;
    // The rows go in without the trigger that counts each best as it comes
    // (it would take minutes here); the counts are then made again in one
    // pass, by the statement the schema's migration makes them with.
    const QByteArray countsFill = countsFillStatement();
    if (countsFill.isEmpty()) {
        *problem = QStringLiteral("no statement that fills board_count in %1").arg(QStringLiteral(QUORRIN_POSTGRES_MIGRATIONS));
        return false;
    }
    const bool written = database.execute("SET session_replication_role = replica")
        && database.execute("DELETE FROM board_count WHERE leaderboard_id = $1", {board})
        && database.execute("DELETE FROM board_best WHERE leaderboard_id = $1", {board})
        && database.execute("DELETE FROM player WHERE name_key LIKE 'bench crowd %'")
        && database.execute("INSERT INTO player (player_id, display_name, name_key, is_underage, device_key_hash,"
                            " token_hash, created_at)"
                            " SELECT " + id + ", 'Crowd ' || n, 'bench crowd ' || n, false,"
                            " sha256(('device ' || n)::bytea), sha256(('token ' || n)::bytea), now()"
                            " FROM generate_series(1, " + players + ") AS n")
        && database.execute("INSERT INTO board_best (leaderboard_id, period_key, player_id, value, reached_at,"
                            " group_code, is_hidden)"
                            " SELECT $1, 'all', " + id + ", (hashint8(n) & 9223372036854775807) % " + highest + ","
                            " now() - n * interval '1 millisecond', NULL, false"
                            " FROM generate_series(1, " + players + ") AS n", {board})
        && database.execute("DELETE FROM board_count") && database.execute(countsFill)
        && database.execute("RESET session_replication_role")
        // As autovacuum leaves a table that has settled: the visibility map
        // set, so that counts read from indexes need not visit the rows.
        && database.execute("VACUUM (ANALYZE) player") && database.execute("VACUUM (ANALYZE) board_best")
        && database.execute("VACUUM (ANALYZE) board_count");
    if (!written)
        *problem = database.problem();
    return written;
}

QByteArray CrowdedBoard::playerId(qint64 n)
{
    // As idOfRow makes it.
    const QByteArray md5 = QCryptographicHash::hash("quorrin bench " + QByteArray::number(n), QCryptographicHash::Md5);
    return QUuid::fromRfc4122(md5).toByteArray(QUuid::WithoutBraces);
}
