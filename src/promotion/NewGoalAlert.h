#pragma once

#include <QString>

#include <memory>

class AlertView;
class AlertViewDelegate;

// The alert that offers the player one of the maker's other story games,
// whether a goal scan or a pushed notification found it. Its accept button
// tells the two apart: "Yes" opens the scanned offer, "Yes!" the pushed one.
class NewGoalAlert
{
public:
    static QString title();
    static QString message();
    static std::unique_ptr<AlertView> make(AlertViewDelegate *delegate, const QString &acceptTitle);
};
