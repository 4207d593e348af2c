/*
 * Puts the route groups and the health check on one QHttpServer and feeds it connections from a
 * GuardedTcpServer. The constructor registers every handler; listen or listenOn then opens the
 * socket and binds it, so no request arrives before its route exists. What a route returns passes
 * through the afterRequest hook, which sets its caching and logs it.
 */
#include "ApiServer.h"

#include "ApiResponse.h"
#include "GuardedTcpServer.h"
#include "HttpLog.h"
#include "LeaderboardStorage.h"

#include <QMetaEnum>

namespace {

QByteArray methodName(const QHttpServerRequest &request)
{
    // The key of Method::Get is "Get", which becomes "GET". A value without a key of its own gives
    // a null pointer, and so an empty name.
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()))).toUpper();
}

} // namespace

// The listener is a child of the HTTP server, which deletes it; for that the header must declare
// server before tcpServer, as members are built in that order.
ApiServer::ApiServer(const ServiceDesk &desk, const ConnectionLimits &limits, AddressConnections &connectionsByAddress)
    : desk(desk)
    , tcpServer(new GuardedTcpServer(limits, connectionsByAddress, &server))
    , playerRoutes(desk)
    , scoreRoutes(desk)
    , progressRoutes(desk)
{
    server.route(QStringLiteral("/health"), QHttpServerRequest::Method::Get, [this] { return health(); });
    playerRoutes.addTo(server);
    scoreRoutes.addTo(server);
    progressRoutes.addTo(server);
    server.setMissingHandler([](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        ApiResponse::error(QHttpServerResponse::StatusCode::NotFound, QStringLiteral("not_found"),
                           QStringLiteral("Nothing answers %1 %2.")
                               .arg(QString::fromLatin1(methodName(request)), request.url().path()))
            .write(std::move(responder));
    });
    server.afterRequest([](QHttpServerResponse &&response, const QHttpServerRequest &request) {
        // Answers name players and carry tokens: no cache on the way keeps
        // them. A photo may be kept for a while.
        response.setHeader("Cache-Control", response.mimeType() == "image/png" ? "max-age=300" : "no-store");
        qCDebug(lcHttp, "%s %s %d", methodName(request).constData(), qUtf8Printable(request.url().path()),
                int(response.statusCode()));
        return std::move(response);
    });
}

quint16 ApiServer::listen(const QHostAddress &address, quint16 port, QString *problem)
{
    if (!tcpServer->listen(address, port)) {
        *problem = tcpServer->errorString();
        return 0;
    }
    // QHttpServer binds only a socket that is already listening, so this has to follow a
    // successful listen.
    server.bind(tcpServer);
    // Asked of the socket rather than taken from the parameter: with port 0 the system chose the
    // number, and returning 0 would read as a failure.
    return tcpServer->serverPort();
}

bool ApiServer::listenOn(qintptr descriptor, QString *problem)
{
    if (!tcpServer->setSocketDescriptor(descriptor)) {
        *problem = tcpServer->errorString();
        return false;
    }
    server.bind(tcpServer);
    return true;
}

QHttpServerResponse ApiServer::health()
{
    if (!desk.storage.answers())
        return ApiResponse::error(QHttpServerResponse::StatusCode::ServiceUnavailable, QStringLiteral("unavailable"),
                                  QStringLiteral("The database does not answer."));
    return ApiResponse::json({{QStringLiteral("status"), QStringLiteral("ok")}});
}
