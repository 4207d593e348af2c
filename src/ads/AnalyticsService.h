#pragma once

#include <QString>

// Stands in for the analytics service: started with the game's key, and
// sent no event of the game's own.
class AnalyticsService
{
public:
    void start(const QString &apiKey);
    bool isStarted() const { return !key.isEmpty(); }
    QString apiKey() const { return key; }

private:
    QString key;
};
