#pragma once

#include "LeaderboardStorage.h"
#include "SqliteConnection.h"

#include <chrono>

// The leaderboard service's records in one SQLite file: durable (WAL,
// synchronous=FULL), shared safely by several server processes on one
// machine, which wait for each other's writes.
class SqliteLeaderboardStorage final : public LeaderboardStorage
{
public:
    static constexpr std::chrono::milliseconds busyTimeout{5000};
    // How many visible rows of the slice have a value above ?4, from the
    // board's counts (migration 2): a few ranges of their primary key,
    // whatever the size of the board. ?3 is the group, or empty for everyone.
    static const char countAboveStatement[];

    // The file's name in the data folder.
    static QString fileName();

    // Opens or creates the file and brings its schema up to date; false,
    // with the reason, when it cannot be used.
    bool open(const QString &path, QString *problem);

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
    template <typename Key>
    Stored<PlayerRecord> playerWhere(const char *condition, const Key &key);

    SqliteConnection connection;
};
