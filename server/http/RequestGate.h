#pragma once

#include "StorageRecords.h"

#include <QHttpServerResponse>

#include <optional>

class Players;
class RateLimiter;
struct ServerAllowances;
class QHttpServerRequest;

// What every request passes before its route acts: the allowance of its
// address, then, where the route needs or takes a player, the access token
// and the allowance of that player.
class RequestGate
{
public:
    struct Limits
    {
        int perAddressPerMinute = 600;
        int perPlayerPerMinute = 120;
    };

    enum class Token {
        Required,
        // Read when sent (and refused when not known), not needed.
        Optional,
        Ignored,
    };

    // The player the token names (an empty record when there is none), or
    // the answer that ends the request.
    struct Admission
    {
        PlayerRecord player;
        std::optional<QHttpServerResponse> refusal;
    };

    // The allowances are the whole server's, shared with the other workers' gates.
    RequestGate(Players &players, ServerAllowances &allowances);

    Admission admit(const QHttpServerRequest &request, Token token);

private:
    QHttpServerResponse tooMany(const RateLimiter &limiter, const QByteArray &key) const;

    Players &players;
    RateLimiter &perAddress;
    RateLimiter &perPlayer;
};
