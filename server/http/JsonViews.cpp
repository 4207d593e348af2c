#include "JsonViews.h"

namespace {

QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

QJsonValue JsonViews::time(const QDateTime &at)
{
    return at.isValid() ? QJsonValue(at.toUTC().toString(Qt::ISODateWithMs)) : QJsonValue();
}

QJsonObject JsonViews::player(const PlayerRecord &player)
{
    return {{QStringLiteral("playerId"), player.playerId},
            {QStringLiteral("displayName"), player.displayName},
            {QStringLiteral("underage"), player.isUnderage},
            {QStringLiteral("groupCode"), textOrNull(player.groupCode)}};
}

QJsonArray JsonViews::lines(const QList<BoardLine> &lines)
{
    QJsonArray array;
    for (const BoardLine &line : lines)
        array.append(QJsonObject{{QStringLiteral("rank"), line.rank},
                                 {QStringLiteral("playerId"), line.row.playerId},
                                 {QStringLiteral("displayName"), line.row.displayName},
                                 {QStringLiteral("value"), line.row.value},
                                 {QStringLiteral("reachedAt"), time(line.row.reachedAt)},
                                 {QStringLiteral("isCaller"), line.isCaller}});
    return array;
}

QJsonObject JsonViews::achievement(const AchievementRecord &achievement)
{
    return {{QStringLiteral("achievementId"), achievement.achievementId},
            {QStringLiteral("percent"), achievement.percent},
            {QStringLiteral("completed"), achievement.percent >= 100.0},
            {QStringLiteral("reportedAt"), time(achievement.reportedAt)}};
}

QJsonArray JsonViews::achievements(const QList<AchievementRecord> &achievements)
{
    QJsonArray array;
    for (const AchievementRecord &achievement : achievements)
        array.append(JsonViews::achievement(achievement));
    return array;
}

QJsonObject JsonViews::challenge(const ChallengeRecord &challenge)
{
    return {{QStringLiteral("challengeId"), challenge.challengeId},
            {QStringLiteral("from"),
             QJsonObject{{QStringLiteral("playerId"), challenge.issuerId},
                         {QStringLiteral("displayName"), challenge.issuerName}}},
            {QStringLiteral("leaderboardId"), challenge.leaderboardId},
            {QStringLiteral("score"), challenge.score},
            {QStringLiteral("message"), challenge.message},
            {QStringLiteral("issuedAt"), time(challenge.issuedAt)},
            {QStringLiteral("state"), challenge.metAt.isValid() ? QStringLiteral("met") : QStringLiteral("open")},
            {QStringLiteral("metAt"), time(challenge.metAt)}};
}
