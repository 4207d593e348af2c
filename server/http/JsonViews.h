#pragma once

#include "BoardRanking.h"
#include "StorageRecords.h"

#include <QJsonArray>
#include <QJsonObject>

// How the records look in the API's answers. Times are UTC ISO 8601 with
// milliseconds; absent values are null.
class JsonViews
{
public:
    static QJsonValue time(const QDateTime &at);
    static QJsonObject player(const PlayerRecord &player);
    static QJsonArray lines(const QList<BoardLine> &lines);
    static QJsonObject achievement(const AchievementRecord &achievement);
    static QJsonArray achievements(const QList<AchievementRecord> &achievements);
    static QJsonObject challenge(const ChallengeRecord &challenge);
};
