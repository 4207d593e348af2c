/*
 * Turns the service's callback interface into plain blocking calls for tests. Each public method
 * wraps one service call in a lambda and passes it to wait, which supplies the callback, runs the
 * event loop until that callback has stored a result, and returns it. Calls that report only an
 * error go through waitDone, which adapts them to the same path. One flag, shared by the callbacks
 * of an instance, records an answer given too early.
 */
#pragma once

#include "LeaderboardService.h"

#include <QTest>

#include <memory>
#include <optional>

// A leaderboard service asked as a test asks it: each call waits, running the
// event loop, for the service's answer, and notes whether an answer ever came
// inside the call, which a service must never do.
class AnsweredService
{
public:
    explicit AnsweredService(LeaderboardService &service)
        : service(service)
    {
    }

    // Stays true once set, since later answers are or-ed into it, so one check after several calls
    // covers them all.
    bool answeredInsideACall() const { return *insideACall; }

    LeaderboardResult<LeaderboardPlayer> authenticate(const QString &displayName, bool isUnderage,
                                                      const QImage &photo = {}, const QString &groupCode = {})
    {
        // Capturing the arguments by reference works because wait runs this lambda before it
        // starts waiting.
        return wait<LeaderboardPlayer>(
            [&](auto answer) { service.authenticate(displayName, isUnderage, photo, groupCode, answer); });
    }
    LeaderboardResult<QString> joinGroup(const QString &playerId, const QString &joinCode)
    {
        return wait<QString>([&](auto answer) { service.joinGroup(playerId, joinCode, answer); });
    }
    LeaderboardResult<QString> createGroup(const QString &playerId)
    {
        return wait<QString>([&](auto answer) { service.createGroup(playerId, answer); });
    }
    // An empty optional means the service reported no error; a wait that timed out comes back as
    // an error too.
    std::optional<LeaderboardError> submitScore(const LeaderboardScore &score)
    {
        return waitDone([&](auto done) { service.submitScore(score, done); });
    }
    std::optional<LeaderboardError> submitAchievement(const LeaderboardAchievement &achievement)
    {
        return waitDone([&](auto done) { service.submitAchievement(achievement, done); });
    }
    std::optional<LeaderboardError> resetAchievements(const QString &playerId)
    {
        return waitDone([&](auto done) { service.resetAchievements(playerId, done); });
    }
    LeaderboardResult<QList<LeaderboardChallenge>> loadChallenges(const QString &playerId)
    {
        return wait<QList<LeaderboardChallenge>>([&](auto answer) { service.loadChallenges(playerId, answer); });
    }
    std::optional<LeaderboardError> challengePlayer(const QString &playerId, const QString &displayName,
                                                    const QString &leaderboardId, qint64 score,
                                                    const QString &message)
    {
        return waitDone([&](auto done) {
            service.challengePlayer(playerId, displayName, leaderboardId, score, message, done);
        });
    }
    LeaderboardResult<QList<LeaderboardEntry>> loadBoard(const BoardRequest &request, const QString &playerId)
    {
        return wait<QList<LeaderboardEntry>>([&](auto answer) { service.loadBoard(request, playerId, answer); });
    }
    LeaderboardResult<QList<LeaderboardAchievement>> loadAchievements(const QString &playerId)
    {
        return wait<QList<LeaderboardAchievement>>(
            [&](auto answer) { service.loadAchievements(playerId, answer); });
    }
    LeaderboardResult<QImage> loadPhoto(const QString &playerId)
    {
        return wait<QImage>([&](auto answer) { service.loadPhoto(playerId, answer); });
    }

private:
    // The answer is kept where it outlives a wait that gave up, should it
    // come after all.
    template <typename T, typename Ask>
    LeaderboardResult<T> wait(const Ask &ask)
    {
        auto result = std::make_shared<std::optional<LeaderboardResult<T>>>();
        // True only while ask runs: an answer given before ask returns sees true, one delivered
        // later by the event loop sees false.
        auto asking = std::make_shared<bool>(true);
        // Captures shared pointers by value and not this, so a late answer can still be stored
        // after this object is gone.
        ask(LeaderboardService::Answer<T>([inside = insideACall, result, asking](const LeaderboardResult<T> &answer) {
            *inside = *inside || *asking;
            *result = answer;
        }));
        *asking = false;
        // An answer already stored ends the wait at once; after 60000 ms without one the test gets
        // an error instead of hanging.
        if (!QTest::qWaitFor([&] { return result->has_value(); }, 60000))
            return {{}, LeaderboardError::unavailable(QStringLiteral("No answer came"))};
        return **result;
    }

    template <typename Ask>
    std::optional<LeaderboardError> waitDone(const Ask &ask)
    {
        // The bool is only a filler to reuse wait: it is true even beside an error, and just the
        // error is returned.
        return wait<bool>([&](const LeaderboardService::Answer<bool> &answer) {
                   ask(LeaderboardService::Done(
                       [answer](const std::optional<LeaderboardError> &error) { answer({true, error}); }));
               })
            .error;
    }

    // Not owned, so the service must outlive the calls made through this object.
    LeaderboardService &service;
    std::shared_ptr<bool> insideACall = std::make_shared<bool>(false);
};
