#pragma once

#include <QString>

// What the rating prompt announces on the default notification centre,
// under the names of its delegate's messages.
namespace ZolvaneNotifications {

inline const QString didDetectAppUpdate = QStringLiteral("ZolvaneDidDetectAppUpdate");
inline const QString didPromptForRating = QStringLiteral("ZolvaneDidPromptForRating");
inline const QString userDidAttemptToRateApp = QStringLiteral("ZolvaneUserDidAttemptToRateApp");
inline const QString userDidDeclineToRateApp = QStringLiteral("ZolvaneUserDidDeclineToRateApp");
inline const QString userDidRequestReminderToRateApp = QStringLiteral("ZolvaneUserDidRequestReminderToRateApp");
inline const QString didOpenAppStore = QStringLiteral("ZolvaneDidOpenAppStore");
// Carries the ZolvaneError under errorKey in its user information.
inline const QString couldNotConnectToAppStore = QStringLiteral("ZolvaneCouldNotConnectToAppStore");
inline const QString errorKey = QStringLiteral("error");

} // namespace ZolvaneNotifications
