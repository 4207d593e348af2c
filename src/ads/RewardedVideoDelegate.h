#pragma once

#include <QString>

// Told by the rewarded-video network when the player has watched a video to
// its end, on the main thread, once per video.
class RewardedVideoDelegate
{
public:
    virtual ~RewardedVideoDelegate() = default;
    virtual void didCompleteRewardedVideoWithReward(const QString &location, int reward) = 0;
};
