#include "StoryProgress.h"

#include "SettingsKeys.h"
#include "SettingsStore.h"

StoryProgress::StoryProgress(SettingsStore &store, CoinBalance &coins, const Bundle &bundle)
    : store(store)
    , coins(coins)
    , bundle(bundle)
{
}

void StoryProgress::load()
{
    storyIndex = store.integerForKey(SettingsKeys::currentStoryCount);
    packNumber = store.integerForKey(SettingsKeys::currentPack);
    if (const std::optional<StoryPack> loaded = StoryPack::load(packNumber, bundle)) {
        storyPack = *loaded;
        stories = long(storyPack.count());
    }
}

bool StoryProgress::moveToNextStory()
{
    const bool moves = hasNextStory();
    if (moves)
        ++storyIndex;
    save();
    return moves;
}

bool StoryProgress::moveToPreviousStory()
{
    const bool moves = storyIndex > 0 && storyIndex < stories;
    if (moves)
        --storyIndex;
    save();
    return moves;
}

void StoryProgress::save()
{
    store.setInteger(SettingsKeys::currentStoryCount, qint32(storyIndex));
    store.synchronize();
}

void StoryProgress::startStory(int blankCount)
{
    blanks = blankCount;
    answered = 0;
}

bool StoryProgress::isAnswered(long blank) const
{
    return store.boolForKey(SettingsKeys::progressKey(packNumber, storyIndex, blank));
}

bool StoryProgress::accepts(long blank, const QString &typed) const
{
    const StoryRecord current = record();
    return !current.contains(StoryRecord::answerKey(blank)) || AnswerRecorder::isCorrect(current.answer(blank), typed);
}
