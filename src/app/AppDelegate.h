#pragma once

#include <QObject>

class Game;

// The application's shell: the launch sequence and the lifecycle events.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    // The steps of the launch, numbered as they run; those of services the
    // game does not have yet are left out.
    enum class LaunchStep {
        LeaderboardSetUp = 5,
        FirstRun = 13,
    };
    Q_ENUM(LaunchStep)

    explicit AppDelegate(Game &game, QObject *parent = nullptr);

    // Wires up the services and, on the very first run, fills the store.
    bool applicationDidFinishLaunching();

Q_SIGNALS:
    // Just before each step runs, so the order can be seen from outside.
    void launchStepStarted(AppDelegate::LaunchStep step);

private:
    Game &game;
};
