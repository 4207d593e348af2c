#pragma once

#include "Stored.h"
#include "StorageRecords.h"

#include <QList>

// Where the leaderboard service keeps every fact it knows: players, scores,
// achievements, challenges, groups. Nothing a request needs lives anywhere
// else, so several server processes on one database serve the same boards.
// Each write is one transaction, committed durably before the call returns.
// An engine needs unique names, codes and token hashes, upserts, row-value
// comparisons and indexes that order a board as BoardRow says.
class LeaderboardStorage
{
public:
    virtual ~LeaderboardStorage() = default;

    // Whether the database answers a trivial query now.
    virtual bool answers() = 0;

    virtual Stored<PlayerRecord> playerWithNameKey(const QString &nameKey) = 0;
    virtual Stored<PlayerRecord> playerWithToken(const QByteArray &tokenHash) = 0;
    // Conflict when the name key is taken already.
    virtual StorageStatus addPlayer(const SignInRecord &signIn) = 0;
    // Signs in the player again, with a new token, an under-age flag and
    // possibly a new photo; Absent unless the player's device key hash is the
    // one in the record.
    virtual StorageStatus renewSignIn(const SignInRecord &signIn) = 0;
    // Absent when no player has the name key.
    virtual StorageStatus setHidden(const QString &nameKey, bool hidden) = 0;
    // Absent when the player has no photo or is hidden.
    virtual Stored<QByteArray> photo(const QString &playerId) = 0;

    // Conflict when the code is taken already.
    virtual StorageStatus addGroup(const QString &joinCode, const QDateTime &at) = 0;
    virtual StorageStatus groupExists(const QString &joinCode) = 0;
    // Moves the player into the group, out of any other; Absent when there is
    // no such group.
    virtual StorageStatus joinGroup(const QString &playerId, const QString &joinCode) = 0;

    // Keeps the report, raises the player's best of each of its periods where
    // the value is higher, and meets the player's open challenges on that
    // leaderboard whose score the value beats, all in one commit. The value
    // is the ids of the challenges met.
    virtual Stored<QStringList> recordScore(const ScoreReport &report) = 0;

    // The visible player's row on the board; Absent when they have none.
    virtual Stored<BoardRow> rowOf(const BoardSlice &slice, const QString &playerId) = 0;
    // Where the row stands among the visible rows.
    virtual Stored<BoardPlace> placeOf(const BoardSlice &slice, const BoardRow &row) = 0;
    // Up to count rows from the top, in board order.
    virtual Stored<QList<BoardRow>> rowsFromTop(const BoardSlice &slice, int count) = 0;
    // Up to count rows right before a row and up to count right after it.
    virtual Stored<RowsAround> rowsAround(const BoardSlice &slice, const BoardRow &row, int count) = 0;

    // Keeps the higher of the stored and the reported percent; the value is
    // the percent kept.
    virtual Stored<double> raiseAchievement(const QString &playerId, const AchievementRecord &achievement) = 0;
    virtual Stored<QList<AchievementRecord>> achievements(const QString &playerId) = 0;
    virtual StorageStatus resetAchievements(const QString &playerId) = 0;

    virtual StorageStatus addChallenge(const ChallengeRecord &challenge) = 0;
    // Newest first, with the issuer's display name.
    virtual Stored<QList<ChallengeRecord>> challengesReceived(const QString &playerId) = 0;
};
