#pragma once

#include <QString>

#include <memory>

class AlertView;
class AlertViewDelegate;

// The alert that thanks the player for installing one of the maker's other
// story games; its only button, "Collect", takes the reward.
class GoalAchievedAlert
{
public:
    static QString title();
    static QString message();
    static std::unique_ptr<AlertView> make(AlertViewDelegate *delegate);
};
