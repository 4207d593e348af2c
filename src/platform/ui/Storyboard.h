#pragma once

#include "Screen.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The game's screens by identifier: its owner registers how each scene is
// made, and screens instantiate one another by name through the storyboard
// they came from.
class Storyboard : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<Screen>()>;

    explicit Storyboard(const QString &name, QObject *parent = nullptr);

    QString name() const { return objectName(); }
    void registerScene(const QString &identifier, Factory factory);
    void setInitialScene(const QString &identifier) { initial = identifier; }

    // A new screen that knows this storyboard. An identifier no scene has is
    // a programming error: it stops a debug build, and in a release build it
    // is logged and gives no screen.
    std::unique_ptr<Screen> instantiateViewControllerWithIdentifier(const QString &identifier);
    std::unique_ptr<Screen> instantiateInitialViewController();

private:
    QHash<QString, Factory> factories;
    QString initial;
};
