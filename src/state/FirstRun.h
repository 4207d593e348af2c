#pragma once

class Bundle;
class SettingsStore;

// Brings a fresh store to the game's starting state: 80 coins, pack 1 open,
// a false progress key for every blank of every shipped story. Runs once;
// later launches find "hasRunAppOnceKey" set and leave everything as it is.
class FirstRun
{
public:
    static void runIfNeeded(SettingsStore &store, const Bundle &bundle);
};
