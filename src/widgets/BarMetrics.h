#pragma once

#include "DeviceProfile.h"

// The heights of the screens' bars and the sizes of the texts in them on a
// device: the phone's, grown on the tablet like the game's other controls.
struct BarMetrics
{
    explicit BarMetrics(const DeviceProfile &device)
        : promptHeight(device.fromPhone(18))
        , barHeight(device.fromPhone(44))
        , bottomBarHeight(device.fromPhone(60))
        , promptTextSize(device.fromPhone(11))
        , titleTextSize(device.fromPhone(17))
        , buttonTextSize(device.fromPhone(16))
    {
    }

    // The prompt line and the bar under it.
    int topHeight() const { return promptHeight + barHeight; }

    int promptHeight;
    int barHeight;
    int bottomBarHeight;
    int promptTextSize;
    int titleTextSize;
    int buttonTextSize;
};
