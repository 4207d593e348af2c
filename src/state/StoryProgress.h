#pragma once

#include "AnswerRecorder.h"
#include "Hints.h"
#include "StoryPack.h"

class Bundle;
class CoinBalance;
class SettingsStore;

// Where the player is in the open pack, and how much of the story on screen
// is answered. The pack and story come from the store, where the pack list
// put them; every move between stories is written back at once, so that the
// pack list and the next launch resume there.
class StoryProgress
{
public:
    StoryProgress(SettingsStore &store, CoinBalance &coins, const Bundle &bundle);

    // Reads the pack and story chosen; a pack that cannot be read has no
    // stories.
    void load();

    long pack() const { return packNumber; }
    long story() const { return storyIndex; }
    long storyCount() const { return stories; }
    StoryRecord record() const { return storyPack.record(storyIndex); }
    bool isFirstStory() const { return storyIndex == 0; }
    bool hasNextStory() const { return storyIndex < stories - 1; }

    // Each moves one story when there is one that way, and saves where the
    // player is either way; true when it moved.
    bool moveToNextStory();
    bool moveToPreviousStory();

    // The story on screen's blanks, counted afresh each time it is laid out.
    void startStory(int blankCount);
    int blankCount() const { return blanks; }
    int answeredCount() const { return answered; }
    bool isStoryComplete() const { return answered == blanks; }
    bool isAnswered(long blank) const;
    void countAnswer() { ++answered; }

    // Whether typed answers blank. A record that lost the blank's answer
    // accepts whatever the player writes rather than leaving the story
    // impossible to finish.
    bool accepts(long blank, const QString &typed) const;

    AnswerRecorder recorder() const { return {store, coins, packNumber, storyIndex}; }
    Hints hints(long blank) const { return {store, coins, packNumber, storyIndex, StoryRecord::answerKey(blank)}; }

private:
    void save();

    SettingsStore &store;
    CoinBalance &coins;
    const Bundle &bundle;
    StoryPack storyPack;
    long packNumber = 0;
    long storyIndex = 0;
    long stories = 0;
    int blanks = 0;
    int answered = 0;
};
