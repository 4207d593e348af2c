#pragma once

#include "LeaderboardStorage.h"
#include "PostgresConnection.h"

// The leaderboard service's records in a PostgreSQL database, which any
// number of server processes may share: every fact lives in the database,
// every write is one transaction committed durably before the call returns,
// and a lost connection fails the call under way and is made again at a
// later one.
class PostgresLeaderboardStorage final : public LeaderboardStorage
{
public:
    // How many visible rows of the slice have a value above $4, from the
    // board's counts (migration 2): a few index ranges, whatever the size of
    // the board. $3 is the group, or empty for everyone.
    static const char countAboveStatement[];

    // uri: a libpq connection URI.
    explicit PostgresLeaderboardStorage(const QString &uri);

    // Connects and brings the schema up to date; false, with the reason,
    // when the database cannot be used.
    bool open(QString *problem);
    // Which database, where, as whom: never the password.
    QString description() const { return connection.description(); }

    bool answers() override;

    Stored<PlayerRecord> playerWithNameKey(const QString &nameKey) override;
    Stored<PlayerRecord> playerWithToken(const QByteArray &tokenHash) override;
    StorageStatus addPlayer(const SignInRecord &signIn) override;
    StorageStatus renewSignIn(const SignInRecord &signIn) override;
    StorageStatus setHidden(const QString &nameKey, bool hidden) override;
    Stored<QByteArray> photo(const QString &playerId) override;

    StorageStatus addGroup(const QString &joinCode, const QDateTime &at) override;
    StorageStatus groupExists(const QString &joinCode) override;
    StorageStatus joinGroup(const QString &playerId, const QString &joinCode) override;

    Stored<QStringList> recordScore(const ScoreReport &report) override;
    Stored<BoardRow> rowOf(const BoardSlice &slice, const QString &playerId) override;
    Stored<BoardPlace> placeOf(const BoardSlice &slice, const BoardRow &row) override;
    Stored<QList<BoardRow>> rowsFromTop(const BoardSlice &slice, int count) override;
    Stored<RowsAround> rowsAround(const BoardSlice &slice, const BoardRow &row, int count) override;

    Stored<double> raiseAchievement(const QString &playerId, const AchievementRecord &achievement) override;
    Stored<QList<AchievementRecord>> achievements(const QString &playerId) override;
    StorageStatus resetAchievements(const QString &playerId) override;

    StorageStatus addChallenge(const ChallengeRecord &challenge) override;
    Stored<QList<ChallengeRecord>> challengesReceived(const QString &playerId) override;

private:
    Stored<PlayerRecord> playerWhere(const char *sql, const PostgresParameters &key);
    // The rows, and where asked, the side (BoardQueries::rowsAround) of each.
    Stored<QList<BoardRow>> boardRows(const QByteArray &sql, const PostgresParameters &parameters,
                                      QList<int> *sides = nullptr);
    // Runs a statement whose one row says it did its work: Done when it
    // returned one, otherwise absence (Absent or Conflict, as the caller
    // names it) or Failed.
    StorageStatus oneRow(const char *sql, const PostgresParameters &parameters, StorageStatus none);

    PostgresConnection connection;
};
