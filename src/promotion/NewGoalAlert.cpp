/*
 * Builds the offer alert from fixed texts, a fixed decline button and an accept button whose title
 * and action come from the caller.
 */
#include "NewGoalAlert.h"

#include "AlertView.h"

QString NewGoalAlert::title()
{
    return QStringLiteral("New Goal!");
}

QString NewGoalAlert::message()
{
    return QStringLiteral("\r \uE148 \uE148 \uE148 \r \r You have a new goal: \r Get our story app FOR FREE and check "
                          "out the first episode! \r \r Read it now by clicking below. \r \r \uE22F \uE22F \uE22F");
}

std::unique_ptr<AlertView> NewGoalAlert::make(QObject *context, const QString &acceptTitle,
                                              std::function<void()> onAccept)
{
    auto alert = std::make_unique<AlertView>(title(), message(), context);
    // Unlike the accept button, this one is given no action, so nothing is passed on for a
    // refusal.
    alert->addCancelButton(QStringLiteral("No Thanks"));
    alert->addButton(acceptTitle, std::move(onAccept));
    return alert;
}
