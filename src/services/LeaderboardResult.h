#pragma once

#include "LeaderboardError.h"

#include <optional>

// What a service operation that answers with data gives back: the data, or why not.
template <typename T>
struct LeaderboardResult
{
    T value{};
    std::optional<LeaderboardError> error;

    bool isOk() const { return !error.has_value(); }
};
