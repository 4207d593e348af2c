#pragma once

#include <QObject>

class Bundle;
class LeaderboardClient;
class SettingsStore;

// The application's shell: the launch sequence and the lifecycle events.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    AppDelegate(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard,
                QObject *parent = nullptr);

    // Wires up the services and, on the very first run, fills the store.
    bool applicationDidFinishLaunching();

private:
    SettingsStore &store;
    const Bundle &bundle;
    LeaderboardClient &leaderboard;
};
