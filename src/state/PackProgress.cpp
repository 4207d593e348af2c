#include "PackProgress.h"

#include "BlankFinder.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"

PackProgress::PackProgress(long pack, const StoryPack &stories, const SettingsStore &store)
    : storyTotal(stories.count())
{
    for (qsizetype story = 0; story < storyTotal; ++story) {
        // Blanks are numbered from 1 in the order the story screen finds them.
        const qsizetype blanks = BlankFinder::findBlanks(stories.record(story).story()).size();
        bool answered = blanks > 0;
        for (qsizetype blank = 1; answered && blank <= blanks; ++blank)
            answered = store.boolForKey(SettingsKeys::progressKey(pack, long(story), long(blank)));
        if (answered)
            ++completedTotal;
    }
}
