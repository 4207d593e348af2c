#pragma once

class CoinBalance;
class QObject;

// What a watched video pays: the network's reward added to the balance, made
// durable, and announced to every balance on show.
class RewardedVideoReward
{
public:
    // poster is the object the balance notification names as its sender.
    static void grant(CoinBalance &coins, int reward, QObject *poster);
};
