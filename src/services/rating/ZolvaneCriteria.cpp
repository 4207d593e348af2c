/*
 * Decides whether to ask for a rating now, from the configuration, the recorded state and the
 * given time, without changing them. The checks run in a fixed order and the first that fails ends
 * the decision, so at most one refusal is logged. Log lines are only collected here; the caller
 * writes them.
 */
#include "ZolvaneCriteria.h"

#include "ZolvaneConfiguration.h"
#include "ZolvaneState.h"

namespace {

double secondsSince(const std::optional<QDateTime> &then, const QDateTime &now)
{
    // No date counts as no time passed: with 0 days required that is enough, with 3 it is not. A
    // date later than now gives a negative time, which is too little even for 0 days.
    return then ? then->msecsTo(now) / 1000.0 : 0;
}

} // namespace

ZolvaneCriteria::Decision ZolvaneCriteria::shouldPromptForRating(const ZolvaneConfiguration &configuration,
                                                                const ZolvaneState &state, const QDateTime &now)
{
    Decision decision;
    const auto refuse = [&](const QString &line) {
        if (configuration.verboseLogging)
            decision.logLines.append(line);
        return decision;
    };
    const auto prompt = [&] {
        decision.shouldPrompt = true;
        return decision;
    };

    // Preview skips all the criteria, even a recorded decline, and adds its line whatever
    // verboseLogging says.
    if (configuration.previewMode) {
        decision.logLines.append(
            QStringLiteral("Zolvane preview mode is enabled - make sure you disable this for release"));
        return prompt();
    }
    if (state.ratedThisVersion(configuration.applicationVersion))
        return refuse(QStringLiteral("Zolvane did not prompt for rating because the user has already rated this version"));
    if (state.ratedAnyVersion() && !configuration.promptForNewVersionIfUserRated)
        return refuse(QStringLiteral("Zolvane did not prompt for rating because the user has already rated this app, "
                                     "and promptForNewVersionIfUserRated is disabled"));
    if (state.declinedAnyVersion())
        return refuse(QStringLiteral("Zolvane did not prompt for rating because the user has declined to rate the app"));
    if (secondsSince(state.firstUsed(), now) < configuration.daysUntilPrompt * secondsPerDay)
        return refuse(QString::asprintf("Zolvane did not prompt for rating because the app was first used less than "
                                        "%g days ago",
                                        double(configuration.daysUntilPrompt)));

    const quint32 uses = state.useCount();
    const quint32 events = state.eventCount();
    decision.logLines.append(QStringLiteral("Event Count is currently %1 and # set until prompt is %2")
                                 .arg(events)
                                 .arg(configuration.eventsUntilPrompt));
    // Either count is enough. With thresholds of 10 uses and 5 events, 3 uses and 5 events pass,
    // while 3 uses and 4 events do not. A threshold of 0 uses, the default, turns this check off,
    // since no unsigned count is below it.
    if (uses < configuration.usesUntilPrompt && events < configuration.eventsUntilPrompt)
        return refuse(QStringLiteral("Zolvane did not prompt for rating because the app has only been used %1 times "
                                     "and only %2 events have been logged")
                          .arg(uses)
                          .arg(events));

    const double usesPerWeek = state.usesPerWeek(now);
    if (usesPerWeek < configuration.usesPerWeekForPrompt)
        return refuse(QString::asprintf("Zolvane did not prompt for rating because the app has only been used %g "
                                        "times per week on average since it was installed",
                                        usesPerWeek));

    const std::optional<QDateTime> reminded = state.lastReminded();
    if (!reminded)
        return prompt();
    // With the default of 4 days, a reminder asked for 3 days ago still refuses, and one exactly 4
    // days old lets the prompt through.
    if (secondsSince(reminded, now) < configuration.remindPeriod * secondsPerDay)
        return refuse(QString::asprintf("Zolvane did not prompt for rating because the user last asked to be "
                                        "reminded less than %g days ago",
                                        double(configuration.remindPeriod)));
    return prompt();
}
