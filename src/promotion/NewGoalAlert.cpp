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

std::unique_ptr<AlertView> NewGoalAlert::make(AlertViewDelegate *delegate, const QString &acceptTitle)
{
    return std::make_unique<AlertView>(title(), message(), delegate, QStringLiteral("No Thanks"),
                                       QStringList{acceptTitle});
}
