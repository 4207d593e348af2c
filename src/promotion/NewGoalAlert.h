#pragma once

#include <QString>

#include <functional>
#include <memory>

class AlertView;
class QObject;

// The alert that offers the player one of the maker's other story games,
// whether a goal scan or a pushed notification found it. Its accept button
// reads "Yes" for the scanned offer and "Yes!" for the pushed one.
class NewGoalAlert
{
public:
    static QString title();
    static QString message();
    // onAccept runs only while context lives.
    static std::unique_ptr<AlertView> make(QObject *context, const QString &acceptTitle,
                                           std::function<void()> onAccept);
};
