#pragma once

#include "AddressConnections.h"
#include "ConnectionLimits.h"
#include "RateLimiter.h"

// What the server allows each address and each player, kept once for every
// worker thread that serves them: the request rates and the open
// connections of each address. Each part guards itself.
struct ServerAllowances
{
    ServerAllowances(int perAddressPerMinute, int perPlayerPerMinute, const ConnectionLimits &connections)
        : perAddress(perAddressPerMinute)
        , perPlayer(perPlayerPerMinute)
        , connectionsByAddress(connections.connectionsPerAddress)
    {
    }

    RateLimiter perAddress;
    RateLimiter perPlayer;
    AddressConnections connectionsByAddress;
};
