#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input. When it fails the target says
// which property and aborts, so libFuzzer keeps the input as a crash.
inline void requireThat(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken: %s\n", property);
    std::abort();
}
