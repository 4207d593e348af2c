#pragma once

#include "Screen.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

// The game's screens by identifier: the composition root registers how each
// scene is made, and screens instantiate one another by name only.
class Storyboard
{
public:
    using Factory = std::function<std::unique_ptr<Screen>()>;

    static Storyboard &storyboardWithName(const QString &name);

    void registerScene(const QString &identifier, Factory factory);
    void setInitialScene(const QString &identifier) { initial = identifier; }

    // A new screen, or null (with a log line) for an unknown identifier.
    std::unique_ptr<Screen> instantiateViewControllerWithIdentifier(const QString &identifier) const;
    std::unique_ptr<Screen> instantiateInitialViewController() const;

private:
    QHash<QString, Factory> factories;
    QString initial;
};
