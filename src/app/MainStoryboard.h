#pragma once

class Bundle;
class DeviceProfile;
class LeaderboardClient;
class SettingsStore;

// Registers the game's scenes in the storyboard "Main" with what each needs.
class MainStoryboard
{
public:
    static void registerScenes(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard,
                               const DeviceProfile &device);
};
