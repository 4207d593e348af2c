#pragma once

#include "ServiceDesk.h"

#include <QHttpServerResponse>

class QHttpServer;
class QHttpServerRequest;

// Signing in, players' photos, and groups.
class PlayerRoutes
{
public:
    explicit PlayerRoutes(const ServiceDesk &desk);

    void addTo(QHttpServer &server);

private:
    QHttpServerResponse signIn(const QHttpServerRequest &request);
    QHttpServerResponse photo(const QString &playerId, const QHttpServerRequest &request);
    QHttpServerResponse createGroup(const QHttpServerRequest &request);
    QHttpServerResponse joinGroup(const QHttpServerRequest &request);

    ServiceDesk desk;
};
