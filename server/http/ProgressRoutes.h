#pragma once

#include "ServiceDesk.h"

#include <QHttpServerResponse>

class QHttpServer;
class QHttpServerRequest;

// A player's achievements and the challenges they receive and send.
class ProgressRoutes
{
public:
    explicit ProgressRoutes(const ServiceDesk &desk);

    void addTo(QHttpServer &server);

private:
    QHttpServerResponse reportAchievement(const QHttpServerRequest &request);
    QHttpServerResponse achievements(const QHttpServerRequest &request);
    QHttpServerResponse resetAchievements(const QHttpServerRequest &request);
    QHttpServerResponse issueChallenge(const QHttpServerRequest &request);
    QHttpServerResponse challenges(const QHttpServerRequest &request);

    ServiceDesk desk;
};
