#pragma once

#include <QtGlobal>

class SettingsStore;
class StoryPack;

// How far the player has got through a pack: its stories, and those of them
// with every blank answered. A story without blanks has nothing to answer
// and is never counted as done.
class PackProgress
{
public:
    PackProgress(long pack, const StoryPack &stories, const SettingsStore &store);

    qsizetype storyCount() const { return storyTotal; }
    qsizetype completedStoryCount() const { return completedTotal; }

private:
    qsizetype storyTotal = 0;
    qsizetype completedTotal = 0;
};
