#include "AnswerFlow.h"

#include "Announcer.h"
#include "StoryBalance.h"
#include "StoryProgress.h"

AnswerFlow::AnswerFlow(StoryProgress &progress, LeaderboardClient &leaderboard, StoryBalance &balance,
                       Announcer &announcer, QObject *parent)
    : QObject(parent)
    , progress(progress)
    , reports(leaderboard)
    , balance(balance)
    , announcer(announcer)
{
}

void AnswerFlow::check(ActiveBlank blank)
{
    if (blank.field && progress.accepts(blank.tag, blank.field->text()))
        record(blank);
    reports.reportAchievements();
}

void AnswerFlow::record(const ActiveBlank &blank)
{
    Q_EMIT accepted();
    blank.field->markAnswered();

    AnswerRecorder recorder = progress.recorder();
    // Answered meanwhile in another window, it adds nothing to the score.
    if (!progress.isAnswered(blank.tag))
        reports.reportScore(recorder.scoreAfterAnswer());
    const qint32 gain = balance.gainOf([&] { recorder.recordAnswer(blank.tag); });
    progress.countAnswer();

    // A player who cannot see the field turn green hears it.
    QString news = tr("Correct: blank %1 of %2.").arg(blank.tag).arg(progress.blankCount());
    if (gain > 0)
        news += QLatin1Char(' ') + tr("%1 coins won: %2 in all.").arg(gain).arg(balance.shown());
    if (progress.isStoryComplete())
        news += QLatin1Char(' ') + tr("Story complete!");
    announcer.announce(news);

    if (!progress.isStoryComplete())
        return;
    Q_EMIT storyCompleted();
    if (!progress.hasNextStory() && recorder.markPackComplete())
        Q_EMIT packCompleted();
    reports.storyCompleted(recorder.recordStoryCompleted());
}
