#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The rows the leaderboard service keeps, as every storage engine hands them
// over. Secrets (access tokens, device keys) are never stored, only their
// hashes.

struct PlayerRecord
{
    QString playerId;
    QString displayName;
    // The name as compared for uniqueness: "Ann" and "ANN" are one name.
    QString nameKey;
    bool isUnderage = false;
    QByteArray deviceKeyHash;
    // Empty when the player is in no group.
    QString groupCode;
    // Taken off every board by the operator; their records stay.
    bool isHidden = false;
};

// A player signing in: the access token issued now replaces the one before.
struct SignInRecord
{
    PlayerRecord player;
    QByteArray tokenHash;
    // Empty when the player keeps the photo they had.
    QByteArray photoPng;
    QDateTime at;
};

// One score report, kept whole, and the periods (all time, its week, its day)
// whose bests it may raise.
struct ScoreReport
{
    QString playerId;
    QString leaderboardId;
    qint64 value = 0;
    QDateTime reportedAt;
    QStringList periodKeys;
};

// Which best scores a board ranks: one leaderboard, one period, and either
// every visible player or the visible members of one group.
struct BoardSlice
{
    QString leaderboardId;
    QString periodKey;
    // Empty for everyone.
    QString groupCode;
};

// A player's best on one board. Boards order by value, highest first, then
// by who reached it first, then by player id, so every row has one place.
struct BoardRow
{
    QString playerId;
    QString displayName;
    qint64 value = 0;
    QDateTime reachedAt;

    friend bool operator==(const BoardRow &, const BoardRow &) = default;
};

// The rows right before a row and right after it, each in board order.
struct RowsAround
{
    QList<BoardRow> before;
    QList<BoardRow> after;
};

// How many rows of a board have a value above a row's, and how many come
// before it in board order (those and the ties that precede it).
struct BoardPlace
{
    qint64 above = 0;
    qint64 before = 0;
};

struct AchievementRecord
{
    QString achievementId;
    double percent = 0.0;
    QDateTime reportedAt;
};

struct ChallengeRecord
{
    QString challengeId;
    QString issuerId;
    QString issuerName;
    QString receiverId;
    QString leaderboardId;
    qint64 score = 0;
    QString message;
    QDateTime issuedAt;
    // Null while the challenge is open.
    QDateTime metAt;
};
