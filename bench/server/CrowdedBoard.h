#pragma once

#include <QByteArray>
#include <QString>

class PgSession;

// A board of many players written straight into the server's tables in a
// few statements, as a long-lived service would have them: each player with
// a best on the board's all-time period, values spread over a wide range.
class CrowdedBoard
{
public:
    static constexpr qint64 highestValue = 100000000;

    CrowdedBoard(QByteArray leaderboardId, qint64 players);

    // Replaces whatever board of that id the bench wrote before; false with
    // the problem.
    bool write(PgSession &database, QString *problem) const;
    // The player id of the nth player written, 1 to players.
    static QByteArray playerId(qint64 n);

    QByteArray leaderboardId() const { return board; }
    qint64 players() const { return count; }

private:
    QByteArray board;
    qint64 count;
};
