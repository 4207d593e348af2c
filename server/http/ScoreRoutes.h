#pragma once

#include "ServiceDesk.h"

#include <QHttpServerResponse>

class QHttpServer;
class QHttpServerRequest;

// Reporting scores and reading boards.
class ScoreRoutes
{
public:
    explicit ScoreRoutes(const ServiceDesk &desk);

    void addTo(QHttpServer &server);

private:
    QHttpServerResponse report(const QHttpServerRequest &request);
    QHttpServerResponse board(const QString &leaderboardId, const QHttpServerRequest &request);

    ServiceDesk desk;
};
