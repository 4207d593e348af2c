#pragma once

#include "ActiveBlank.h"
#include "LeaderboardReports.h"

#include <QObject>

class Announcer;
class LeaderboardClient;
class StoryBalance;
class StoryProgress;

// A blank's text checked and, when right, recorded: the field turns green,
// the coins and the point are written together, the leaderboard hears the
// score and the stories completed, and a screen reader hears the news.
class AnswerFlow : public QObject
{
    Q_OBJECT
public:
    AnswerFlow(StoryProgress &progress, LeaderboardClient &leaderboard, StoryBalance &balance, Announcer &announcer,
               QObject *parent);

    // Records the blank's answer when its text is right; either way the
    // leaderboard hears of the stories completed.
    void check(ActiveBlank blank);

Q_SIGNALS:
    // Before the field lets go of the focus: nothing may check it again.
    void accepted();
    void storyCompleted();
    // The last story of the pack, completed for the first time.
    void packCompleted();

private:
    void record(const ActiveBlank &blank);

    StoryProgress &progress;
    LeaderboardReports reports;
    StoryBalance &balance;
    Announcer &announcer;
};
