#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardBoardRequest.h"
#include "LeaderboardChallenge.h"
#include "LeaderboardEntry.h"
#include "LeaderboardPlayer.h"
#include "LeaderboardResult.h"
#include "LeaderboardScore.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// The far side of the leaderboard client: where players sign in and where
// scores and achievements end up. No call waits for the answer: each hands
// it to its completion later, through the event loop of the service's
// thread, never inside the call. A call made while the service cannot be
// reached fails with LeaderboardError::offline().
class LeaderboardService : public QObject
{
    Q_OBJECT

public:
    template <typename T>
    using Answer = std::function<void(const LeaderboardResult<T> &)>;
    using Done = std::function<void(const std::optional<LeaderboardError> &)>;

    using QObject::QObject;

    // What the service last found; answers at once.
    virtual bool isReachable() const = 0;
    // Looks again whether the service can be reached, when it could not be;
    // a change is told by reachabilityChanged.
    virtual void lookAgain() = 0;

    // Whether the service has the player's sign-in: a player it does not
    // know, or no longer takes, must sign in with it before it takes their
    // reports.
    virtual bool knowsSignIn(const QString &playerId) const = 0;

    // The same display name always signs in the same player. A photo, when
    // given, becomes the player's; without one they keep the photo they had.
    // A group code, when given, puts the player in that group.
    virtual void authenticate(const QString &displayName, bool isUnderage, const QImage &photo,
                              const QString &groupCode, Answer<LeaderboardPlayer> answer) = 0;
    // Puts the player in the group with that code, out of any other; answers
    // the group's code as the service writes it.
    virtual void joinGroup(const QString &playerId, const QString &joinCode, Answer<QString> answer) = 0;
    // Makes a new group with the player as its first member, out of any
    // other; answers its join code.
    virtual void createGroup(const QString &playerId, Answer<QString> answer) = 0;

    // Done without an error only once the service has kept the report.
    virtual void submitScore(const LeaderboardScore &score, Done done) = 0;
    // The service keeps the highest percent a player ever reported.
    virtual void submitAchievement(const LeaderboardAchievement &achievement, Done done) = 0;
    virtual void resetAchievements(const QString &playerId, Done done) = 0;

    // The challenges the player received, newest first.
    virtual void loadChallenges(const QString &playerId, Answer<QList<LeaderboardChallenge>> answer) = 0;
    // The player challenges whoever has the display name to beat score on the leaderboard.
    virtual void challengePlayer(const QString &playerId, const QString &displayName,
                                 const QString &leaderboardId, qint64 score, const QString &message,
                                 Done done) = 0;
    // A page of each player's best score on the leaderboard in the period,
    // best first, with ranks; the player's own line is marked.
    virtual void loadBoard(const BoardRequest &request, const QString &playerId,
                           Answer<QList<LeaderboardEntry>> answer) = 0;
    virtual void loadAchievements(const QString &playerId, Answer<QList<LeaderboardAchievement>> answer) = 0;
    // The photo the player chose, or one made for them when they chose none.
    virtual void loadPhoto(const QString &playerId, Answer<QImage> answer) = 0;

Q_SIGNALS:
    // The service found it can be reached again, or that it cannot any more.
    void reachabilityChanged(bool reachable);
};
