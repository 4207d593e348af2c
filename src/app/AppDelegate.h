#pragma once

#include <QObject>

class ForegroundWatcher;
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

    // Configures the rating prompt, as the application's class did before
    // anything else on the phone.
    explicit AppDelegate(Game &game, QObject *parent = nullptr);

    // Wires up the services and, on the very first run, fills the store.
    bool applicationDidFinishLaunching();
    // On every real return from the background, never at launch.
    void applicationWillEnterForeground();

Q_SIGNALS:
    // Just before each step runs, so the order can be seen from outside.
    void launchStepStarted(AppDelegate::LaunchStep step);

private:
    Game &game;
    ForegroundWatcher *foreground;
};
