#pragma once

class QObject;
class SettingsStore;

// What a watched video pays: the network's reward added to the balance, made
// durable, and announced to every balance on show.
class RewardedVideoReward
{
public:
    // poster is the object the balance notification names as its sender.
    // A sum beyond the stored integer's range stops at its limit.
    static void grant(SettingsStore &store, int reward, QObject *poster);
};
