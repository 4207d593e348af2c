#pragma once

#include <QString>

#include <functional>
#include <memory>

class AlertView;
class QObject;

// The alert that thanks the player for installing one of the maker's other
// story games; its only button, "Collect", takes the reward.
class GoalAchievedAlert
{
public:
    static QString title();
    static QString message();
    // onCollect runs only while context lives.
    static std::unique_ptr<AlertView> make(QObject *context, std::function<void()> onCollect);
};
