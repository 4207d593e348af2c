#pragma once

// Text on the title screen grows less than its pictures on the tablet, so
// the column stays calm.
constexpr int titleTextSize(int phoneSize, bool isPad)
{
    return isPad ? phoneSize * 4 / 3 : phoneSize;
}
