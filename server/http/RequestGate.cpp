#include "RequestGate.h"

#include "ApiResponse.h"
#include "HttpLog.h"
#include "Players.h"
#include "Secrets.h"
#include "ServerAllowances.h"

#include <QHttpServerRequest>

RequestGate::RequestGate(Players &players, ServerAllowances &allowances)
    : players(players)
    , perAddress(allowances.perAddress)
    , perPlayer(allowances.perPlayer)
{
}

RequestGate::Admission RequestGate::admit(const QHttpServerRequest &request, Token token)
{
    const QByteArray address = request.remoteAddress().toString().toLatin1();
    if (!perAddress.admit(address))
        return {{}, tooMany(perAddress, address)};
    if (token == Token::Ignored)
        return {};
    const QByteArray bearer = Secrets::bearerToken(request);
    const bool sent = !request.value("Authorization").isEmpty();
    if (bearer.isEmpty()) {
        if (token == Token::Optional && !sent)
            return {};
        return {{}, ApiResponse::notSignedIn()};
    }
    Outcome<PlayerRecord> player = players.withToken(Secrets::hash(bearer));
    if (player.refusal) {
        if (player.refusal->reason == Refusal::Reason::NotSignedIn)
            qCInfo(lcHttp, "Refused a token nobody holds, from %s", address.constData());
        return {{}, ApiResponse::refused(*player.refusal)};
    }
    const QByteArray playerKey = player.value.playerId.toLatin1();
    if (!perPlayer.admit(playerKey))
        return {{}, tooMany(perPlayer, playerKey)};
    return {std::move(player.value), std::nullopt};
}

QHttpServerResponse RequestGate::tooMany(const RateLimiter &limiter, const QByteArray &key) const
{
    const qint64 seconds = qMax<qint64>(1, limiter.waitFor(key).count());
    QHttpServerResponse response = ApiResponse::error(
        QHttpServerResponse::StatusCode::TooManyRequests, QStringLiteral("too_many_requests"),
        QStringLiteral("Too many requests; try again in %1 seconds.").arg(seconds));
    response.addHeader("Retry-After", QByteArray::number(seconds));
    return response;
}
