/*
 * Turns each delegate callback into one line of text and appends it to a shared list, so a test
 * can compare the whole sequence at once. The overrides go through record(), which also checks the
 * calling thread. Availability maps and errors are kept whole in lists of their own, since their
 * journal lines carry only the callback's name.
 */
#pragma once

#include "LeaderboardClientDelegate.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>

// A leaderboard delegate that writes down every callback, in order, in a
// journal that may outlive it, and notes any callback off the main thread.
class RecordingLeaderboardDelegate : public QObject, public LeaderboardClientDelegate
{
public:
    // The default makes a new journal for each delegate. A journal passed in must not be null, as
    // the destructor writes to it too.
    explicit RecordingLeaderboardDelegate(
        std::shared_ptr<QStringList> journal = std::make_shared<QStringList>())
        : journal(std::move(journal))
    {
    }
    // Seen only by a holder of the same journal; it bypasses record(), so its thread is not
    // counted.
    ~RecordingLeaderboardDelegate() override { journal->append(QStringLiteral("destroyed")); }

    const QStringList &calls() const { return *journal; }
    // Empties the journal for everyone sharing it; callsOffMainThread keeps its count.
    void clear()
    {
        journal->clear();
        availabilities.clear();
        errors.clear();
    }

    void signInRequested() override { record(QStringLiteral("signInRequested")); }
    void availabilityChanged(const QVariantMap &availability) override
    {
        availabilities.append(availability);
        record(QStringLiteral("availabilityChanged"));
    }
    void errorOccurred(const LeaderboardError &error) override
    {
        errors.append(error);
        record(QStringLiteral("error"));
    }
    // A score of 120 gives "scoreReported 120", or "scoreReported 120 failed" with an error.
    void scoreReported(const LeaderboardScore &score,
                       const std::optional<LeaderboardError> &error) override
    {
        record(QStringLiteral("scoreReported %1%2").arg(score.value).arg(failure(error)));
    }
    void achievementReported(const LeaderboardAchievement &achievement,
                             const std::optional<LeaderboardError> &error) override
    {
        record(QStringLiteral("achievementReported %1 %2%3")
                   .arg(achievement.identifier)
                   .arg(achievement.percentComplete)
                   .arg(failure(error)));
    }
    void scoreSaved(const LeaderboardScore &score) override
    {
        record(QStringLiteral("scoreSaved %1").arg(score.value));
    }
    void achievementSaved(const LeaderboardAchievement &achievement) override
    {
        record(QStringLiteral("achievementSaved %1 %2")
                   .arg(achievement.identifier)
                   .arg(achievement.percentComplete));
    }

    QList<QVariantMap> availabilities;
    QList<LeaderboardError> errors;
    int callsOffMainThread = 0;

private:
    // The leading space is part of the suffix, so a success leaves no trailing space to match.
    static QString failure(const std::optional<LeaderboardError> &error)
    {
        return error ? QStringLiteral(" failed") : QString();
    }
    // Needs a living QCoreApplication, whose thread counts as the main one.
    void record(const QString &call)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++callsOffMainThread;
        journal->append(call);
    }

    std::shared_ptr<QStringList> journal;
};
