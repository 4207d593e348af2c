#pragma once

#include <QString>

class CoinBalance;
class SettingsStore;

// What a right answer earns and how the story and pack it completes are
// written down. Each step is one durable commit, so a crash never leaves a
// blank paid for but not marked answered, or the other way round.
class AnswerRecorder
{
public:
    static constexpr qint32 coinsPerAnswer = 2;
    static constexpr qint32 scorePerAnswer = 1;

    AnswerRecorder(SettingsStore &store, CoinBalance &coins, long pack, long story);

    // Letter case aside, the text must be the answer exactly: a stray space
    // is a different word.
    static bool isCorrect(const QString &answer, const QString &typed);

    // The score the leaderboard is told once the answer is recorded.
    qint32 scoreAfterAnswer() const;
    // Pays for blank's answer and marks it answered, together, once: a blank
    // already answered (by another game on the profile too) earns nothing
    // again, and false is returned.
    bool recordAnswer(long blank);
    // Counts one more completed story; returns the new count.
    qint32 recordStoryCompleted();
    // Marks the pack complete; false when it already was.
    bool markPackComplete();

private:
    SettingsStore &store;
    CoinBalance &coins;
    long pack;
    long story;
};
