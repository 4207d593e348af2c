/*
 * Builds the reward alert as an AlertView whose "Collect" button carries the caller's callback,
 * moved in since it is used just once; both texts can be read without building an alert.
 */
#include "GoalAchievedAlert.h"

#include "AlertView.h"

QString GoalAchievedAlert::title()
{
    return QStringLiteral("Goal Achieved!");
}

QString GoalAchievedAlert::message()
{
    return QStringLiteral("\r You are a loyal user! Thank you for checking out our other stories. Here are 20 coins "
                          "to show our gratitude.");
}

std::unique_ptr<AlertView> GoalAchievedAlert::make(QObject *context, std::function<void()> onCollect)
{
    auto alert = std::make_unique<AlertView>(title(), message(), context);
    alert->addCancelButton(QStringLiteral("Collect"), std::move(onCollect));
    return alert;
}
