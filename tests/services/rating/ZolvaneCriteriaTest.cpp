/*
 * Checks ZolvaneCriteria::shouldPromptForRating with a table of cases, each comparing the decision
 * and the complete list of log lines. The fixture sets up a user who would be prompted, a case
 * changes the configuration or the stored settings, and a ZolvaneState built on that store goes
 * into the decision together with a fixed time. Since the lines are compared in order, the table
 * also fixes which check comes first and which ones are reached at all.
 */
#include "QStringPrinter.h"
#include "SettingsStore.h"
#include "TempProfile.h"
#include "ZolvaneConfiguration.h"
#include "ZolvaneCriteria.h"
#include "ZolvaneKeys.h"
#include "ZolvaneState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Passed into the decision instead of the clock, so day counts are exact on every run.
const QDateTime now(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
// Expected wherever the decision gets as far as counting events with the fixture's values. It is
// logged even when the count is sufficient.
const QString eventLine = QStringLiteral("Event Count is currently 5 and # set until prompt is 5");

struct CriteriaCase
{
    const char *name;
    // Runs after the fixture's constructor, so it only needs to state what differs from the
    // defaults.
    std::function<void(ZolvaneConfiguration &, SettingsStore &)> arrange;
    bool shouldPrompt;
    // The whole output in order; an empty list demands silence.
    QStringList logLines;
};

// Ten days of play, three uses, five events, version 1.0, as configured in
// the game, unless the case says otherwise.
class ZolvaneCriteriaTable : public ::testing::TestWithParam<CriteriaCase>
{
protected:
    // GoogleTest builds a new fixture for each case, so changes made by one do not reach the next.
    ZolvaneCriteriaTable()
    {
        configuration = ZolvaneConfiguration::forApplication(QStringLiteral("Quorrin"), QStringLiteral("com.quorrin.Quorrin"),
                                                             QStringLiteral("1.0"));
        configuration.onlyPromptIfLatestVersion = false;
        store.setDate(ZolvaneKeys::firstUsed, now.addDays(-10));
        store.setInteger(ZolvaneKeys::useCount, 3);
        store.setInteger(ZolvaneKeys::eventCount, 5);
    }

    TempProfile profile;
    // Needs the profile above it to be constructed first.
    SettingsStore store{profile.file(SettingsStore::fileNameInProfile())};
    ZolvaneConfiguration configuration;
};

TEST_P(ZolvaneCriteriaTable, DecideInOrderAndSayWhy)
{
    // Has to come before the state is built, so that the state sees the finished store.
    GetParam().arrange(configuration, store);
    const ZolvaneState state(store);
    const ZolvaneCriteria::Decision decision = ZolvaneCriteria::shouldPromptForRating(configuration, state, now);
    EXPECT_EQ(decision.shouldPrompt, GetParam().shouldPrompt);
    EXPECT_EQ(decision.logLines, GetParam().logLines);
}

// For the case that tests the defaults as they are.
void nothing(ZolvaneConfiguration &, SettingsStore &) {}

// The event line shows how far a decision got. Rows refused for a rating, a decline or the days
// since first use lack it, so those checks come before the events are counted; rows refused for
// uses per week or a recent reminder have it first and the reason second. The weekly row divides 3
// uses by 10 days, or about 1.43 weeks, giving 2.1, below the 3 asked for. A reminder 3 days old
// is too recent for the limit of 4, while one exactly 4 days old passes.
INSTANTIATE_TEST_SUITE_P(
    Zolvane, ZolvaneCriteriaTable,
    ::testing::Values(
        CriteriaCase{"previewModePromptsWhateverElseHolds",
                     [](ZolvaneConfiguration &c, SettingsStore &s) {
                         c.previewMode = true;
                         // Preview mode announces itself even with verbose logging off.
                         c.verboseLogging = false;
                         // A rating and a decline for the current version would each refuse on
                         // their own; preview mode has to win before either is looked at, and
                         // before the events are counted.
                         s.setString(ZolvaneKeys::ratedVersionChecked, QStringLiteral("1.0"));
                         s.setString(ZolvaneKeys::declinedVersion, QStringLiteral("1.0"));
                     },
                     true,
                     {QStringLiteral("Zolvane preview mode is enabled - make sure you disable this for release")}},
        CriteriaCase{"ratedThisVersion",
                     [](ZolvaneConfiguration &, SettingsStore &s) {
                         s.setString(ZolvaneKeys::ratedVersionChecked, QStringLiteral("1.0"));
                     },
                     false,
                     {QStringLiteral("Zolvane did not prompt for rating because the user has already rated this version")}},
        CriteriaCase{"ratedThisVersionQuietly",
                     [](ZolvaneConfiguration &c, SettingsStore &s) {
                         // Turning logging off changes the output only, not the decision.
                         c.verboseLogging = false;
                         s.setString(ZolvaneKeys::ratedVersionChecked, QStringLiteral("1.0"));
                     },
                     false,
                     {}},
        CriteriaCase{"ratedAnOlderVersion",
                     [](ZolvaneConfiguration &, SettingsStore &s) {
                         // Differs from the current 1.0, so the refusal rests on
                         // promptForNewVersionIfUserRated and the message names that setting.
                         s.setString(ZolvaneKeys::ratedVersionChecked, QStringLiteral("0.9"));
                     },
                     false,
                     {QStringLiteral("Zolvane did not prompt for rating because the user has already rated this app, "
                                     "and promptForNewVersionIfUserRated is disabled")}},
        CriteriaCase{"ratedAnOlderVersionAndNewVersionsMayAsk",
                     [](ZolvaneConfiguration &c, SettingsStore &s) {
                         // With this on, the older rating no longer stops the decision, which goes
                         // on to the later checks and logs the event line.
                         c.promptForNewVersionIfUserRated = true;
                         s.setString(ZolvaneKeys::ratedVersionChecked, QStringLiteral("0.9"));
                     },
                     true,
                     {eventLine}},
        CriteriaCase{"declined",
                     [](ZolvaneConfiguration &, SettingsStore &s) {
                         // An older version on purpose: declining 0.9 still refuses the prompt in
                         // 1.0.
                         s.setString(ZolvaneKeys::declinedVersion, QStringLiteral("0.9"));
                     },
                     false,
                     {QStringLiteral("Zolvane did not prompt for rating because the user has declined to rate the app")}},
        CriteriaCase{"tooFewDays", [](ZolvaneConfiguration &c, SettingsStore &) { c.daysUntilPrompt = 30.5f; }, false,
                     {QStringLiteral("Zolvane did not prompt for rating because the app was first used less than 30.5 "
                                     "days ago")}},
        CriteriaCase{"firstUseInTheFuture",
                     [](ZolvaneConfiguration &, SettingsStore &s) { s.setDate(ZolvaneKeys::firstUsed, now.addSecs(60)); },
                     false,
                     {QStringLiteral("Zolvane did not prompt for rating because the app was first used less than 0 days "
                                     "ago")}},
        CriteriaCase{"tooFewUsesAndEvents",
                     [](ZolvaneConfiguration &c, SettingsStore &) {
                         // Both limits have to be raised for a refusal, 3 uses against 10 and 5
                         // events against 10, because reaching either is enough. The next row
                         // raises only the uses and still prompts, as 5 events meet the limit of
                         // 5.
                         c.usesUntilPrompt = 10;
                         c.eventsUntilPrompt = 10;
                     },
                     false,
                     {QStringLiteral("Event Count is currently 5 and # set until prompt is 10"),
                      QStringLiteral("Zolvane did not prompt for rating because the app has only been used 3 times and "
                                     "only 5 events have been logged")}},
        CriteriaCase{"tooFewUsesButEnoughEvents", [](ZolvaneConfiguration &c, SettingsStore &) { c.usesUntilPrompt = 10; },
                     true, {eventLine}},
        CriteriaCase{"tooFewUsesPerWeek", [](ZolvaneConfiguration &c, SettingsStore &) { c.usesPerWeekForPrompt = 3; },
                     false,
                     {eventLine, QStringLiteral("Zolvane did not prompt for rating because the app has only been used "
                                                "2.1 times per week on average since it was installed")}},
        CriteriaCase{"neverReminded", nothing, true, {eventLine}},
        CriteriaCase{"remindedRecently",
                     [](ZolvaneConfiguration &, SettingsStore &s) { s.setDate(ZolvaneKeys::lastReminded, now.addDays(-3)); },
                     false,
                     {eventLine, QStringLiteral("Zolvane did not prompt for rating because the user last asked to be "
                                                "reminded less than 4 days ago")}},
        CriteriaCase{"remindedLongEnoughAgo",
                     [](ZolvaneConfiguration &, SettingsStore &s) { s.setDate(ZolvaneKeys::lastReminded, now.addDays(-4)); },
                     true, {eventLine}}),
    [](const ::testing::TestParamInfo<CriteriaCase> &info) { return info.param.name; });

} // namespace
