#pragma once

#include "LeaderboardClient.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <optional>

// Waits until the service has answered every report made so far and the
// delegate has heard of each; false when that never came.
inline bool waitForReports(const LeaderboardClient &client)
{
    QCoreApplication::processEvents();
    const bool answered = QTest::qWaitFor([&] { return !client.isBusy(); }, 60000);
    QCoreApplication::processEvents();
    return answered;
}

// Signs a player in and waits for the service's answer, for tests that need
// somebody signed in before they start; true when the sign-in went through.
inline bool signInAndWait(LeaderboardClient &client, const QString &name, bool isUnderage = false,
                          const QString &groupCode = {})
{
    auto outcome = std::make_shared<std::optional<std::optional<LeaderboardError>>>();
    client.signIn(name, isUnderage, {}, groupCode,
                  [outcome](const std::optional<LeaderboardError> &error) { *outcome = error; });
    return QTest::qWaitFor([&] { return outcome->has_value(); }, 60000) && !outcome->value().has_value();
}
