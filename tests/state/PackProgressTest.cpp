/*
 * Checks how many stories of a pack count as completed, judged from the progress flags in the
 * settings store. Each case prepares a new store with the first run, sets a flag for every blank
 * it calls answered, then loads the fixture pack and compares PackProgress with the expected
 * counts.
 */
#include "Bundle.h"
#include "FirstRun.h"
#include "PackProgress.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Answered
{
    // Stories count from 0 and blanks from 1, so {1, 3} is the third blank of the second story.
    long story;
    long blank;
};

struct ProgressCase
{
    const char *name;
    long pack;
    std::vector<Answered> answered;
    qsizetype expectedCompleted;
    qsizetype expectedStories;
};

class PackProgressTest : public ::testing::TestWithParam<ProgressCase>
{
protected:
    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    Bundle fixtures{{fixturePath(QStringLiteral("packs"))}};
};

// Fixture pack 1 has stories of 2, 3 and 1 blanks; pack 2 one of 2 blanks
// and one of none.
TEST_P(PackProgressTest, CountsStoriesWithEveryBlankAnswered)
{
    const ProgressCase &c = GetParam();
    FirstRun::runIfNeeded(store, fixtures);
    for (const Answered &a : c.answered)
        store.setBool(SettingsKeys::progressKey(c.pack, a.story, a.blank), true);

    const std::optional<StoryPack> stories = StoryPack::load(c.pack, fixtures);
    ASSERT_TRUE(stories);
    const PackProgress progress(c.pack, *stories, store);
    EXPECT_EQ(progress.completedStoryCount(), c.expectedCompleted);
    EXPECT_EQ(progress.storyCount(), c.expectedStories);
}

// In OneBlankMissing three blanks are answered, but story 0 lacks its second and story 1 its
// third, so none is complete. A story without blanks adds to the total and never to the completed
// ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackProgressTest,
    ::testing::Values(ProgressCase{"FirstRun", 1, {}, 0, 3},
                      ProgressCase{"OneStoryWhole", 1, {{0, 1}, {0, 2}}, 1, 3},
                      ProgressCase{"OneBlankMissing", 1, {{0, 1}, {1, 1}, {1, 2}}, 0, 3},
                      ProgressCase{"EveryStory", 1, {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}, {2, 1}}, 3, 3},
                      ProgressCase{"NoBlanksIsNeverDone", 2, {}, 0, 2},
                      ProgressCase{"NoBlanksBesideADoneStory", 2, {{0, 1}, {0, 2}}, 1, 2}),
    [](const ::testing::TestParamInfo<ProgressCase> &info) { return std::string(info.param.name); });

} // namespace
