/*
 * Tests a typed answer against the right one and writes what it earns into the settings store. The
 * mark under a blank's progress key guards its pay: recordAnswer() reads it first, then has
 * CoinBalance::change() save the score and the mark with the coins. Completed stories and packs
 * are saved by separate calls.
 */
#include "AnswerRecorder.h"

#include "CoinBalance.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StateLog.h"

AnswerRecorder::AnswerRecorder(SettingsStore &store, CoinBalance &coins, long pack, long story)
    : store(store)
    , coins(coins)
    , pack(pack)
    , story(story)
{
}

bool AnswerRecorder::isCorrect(const QString &answer, const QString &typed)
{
    return answer.compare(typed, Qt::CaseInsensitive) == 0;
}

qint32 AnswerRecorder::scoreAfterAnswer() const
{
    // Builds on the stored score, so it belongs before recordAnswer(): with 7 stored it gives 8,
    // and afterwards it would give 9.
    return store.integerForKey(SettingsKeys::userScore) + scorePerAnswer;
}

bool AnswerRecorder::recordAnswer(long blank)
{
    // Another game on the same profile may have answered it first.
    const QString answered = SettingsKeys::progressKey(pack, story, blank);
    if (store.boolForKey(answered)) {
        qCInfo(lcState, "Blank %ld of story %ld of pack %ld is already answered; it earns nothing again", blank,
               story, pack);
        return false;
    }
    coins.change(coinsPerAnswer, [&] {
        store.addToInteger(SettingsKeys::userScore, scorePerAnswer, answered);
        store.setBool(answered, true);
    }, answered);
    return true;
}

qint32 AnswerRecorder::recordStoryCompleted()
{
    const qint32 completed = store.addToInteger(SettingsKeys::userAchievement, 1);
    store.synchronize();
    return completed;
}

bool AnswerRecorder::markPackComplete()
{
    if (store.boolForKey(SettingsKeys::packIsComplete(pack)))
        return false;
    store.setBool(SettingsKeys::packIsComplete(pack), true);
    store.synchronize();
    return true;
}
