#include "FirstRun.h"

#include "CoinBalance.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"

namespace {

// The first run finds keys already there when a damaged store was salvaged
// (the flag's page lost, the player's progress read): they are the player's,
// so only what is missing is filled in.
void setBoolIfAbsent(SettingsStore &store, const QString &key, bool value)
{
    if (!store.valueForKey(key))
        store.setBool(key, value);
}

void setIntegerIfAbsent(SettingsStore &store, const QString &key, qint32 value)
{
    if (!store.valueForKey(key))
        store.setInteger(key, value);
}

} // namespace

void FirstRun::runIfNeeded(SettingsStore &store, const Bundle &bundle)
{
    if (store.boolForKey(SettingsKeys::hasRunAppOnce))
        return;

    setIntegerIfAbsent(store, SettingsKeys::currentStoryCount, 0);
    setIntegerIfAbsent(store, SettingsKeys::userScore, 0);
    setIntegerIfAbsent(store, SettingsKeys::userAchievement, 0);
    if (!store.valueForKey(SettingsKeys::userMoney))
        CoinBalance::writeFirstRunBalance(store);

    for (int pack = 1; pack <= StoryPack::packCount; ++pack) {
        // A missing pack counts as a pack of no stories: its pack keys are
        // written all the same.
        const StoryPack stories = StoryPack::load(pack, bundle).value_or(StoryPack());
        const qsizetype storyCount = stories.count();
        setBoolIfAbsent(store, SettingsKeys::packStoryCompletion(pack, storyCount), false);
        setBoolIfAbsent(store, SettingsKeys::packIsComplete(pack), false);
        // One durable commit per pack (the first with the starting balance
        // and score) rather than per key: each commit waits for the disk,
        // and the first run must not hold up the first screen. The keys are
        // still written in the same order, and a crash midway leaves
        // "hasRunAppOnceKey" unset, so the next launch runs the whole
        // initialisation again.
        for (qsizetype story = 0; story < storyCount; ++story) {
            const qsizetype entries = stories.record(story).entryCount();
            for (qsizetype blank = 1; blank < entries; ++blank)
                setBoolIfAbsent(store, SettingsKeys::progressKey(pack, long(story), long(blank)), false);
        }
        store.synchronize();
    }

    // The flag that ends the first run and the last keys it writes are one
    // commit: a crash can never leave the flag set and a key missing.
    store.setBool(SettingsKeys::hasRunAppOnce, true);
    setBoolIfAbsent(store, SettingsKeys::packUnlocked(1), true);
    for (int pack = 2; pack <= StoryPack::packCount; ++pack)
        setBoolIfAbsent(store, SettingsKeys::packUnlocked(pack), false);
    store.synchronize();
}
