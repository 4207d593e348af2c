#include "ProgressRoutes.h"

#include "Achievements.h"
#include "ApiResponse.h"
#include "Challenges.h"
#include "JsonBody.h"
#include "JsonViews.h"
#include "RequestGate.h"

#include <QHttpServer>

using Method = QHttpServerRequest::Method;

namespace {

QHttpServerResponse achievementList(const Outcome<QList<AchievementRecord>> &achievements)
{
    if (achievements.refusal)
        return ApiResponse::refused(*achievements.refusal);
    return ApiResponse::json({{QStringLiteral("achievements"), JsonViews::achievements(achievements.value)}});
}

} // namespace

ProgressRoutes::ProgressRoutes(const ServiceDesk &desk)
    : desk(desk)
{
}

void ProgressRoutes::addTo(QHttpServer &server)
{
    server.route(QStringLiteral("/achievements"), Method::Post,
                 [this](const QHttpServerRequest &request) { return reportAchievement(request); });
    server.route(QStringLiteral("/achievements"), Method::Get, [this](const QHttpServerRequest &request) { return achievements(request); });
    server.route(QStringLiteral("/achievements"), Method::Delete,
                 [this](const QHttpServerRequest &request) { return resetAchievements(request); });
    server.route(QStringLiteral("/challenges"), Method::Post, [this](const QHttpServerRequest &request) { return issueChallenge(request); });
    server.route(QStringLiteral("/challenges"), Method::Get, [this](const QHttpServerRequest &request) { return challenges(request); });
}

QHttpServerResponse ProgressRoutes::reportAchievement(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    JsonBody body(request.body());
    const QString achievementId = body.text("achievementId");
    const double percent = body.number("percent");
    if (!body.problem().isEmpty())
        return ApiResponse::badRequest(body.problem());
    const Outcome<double> kept = desk.achievements.report(admission.player, achievementId, percent);
    if (kept.refusal)
        return ApiResponse::refused(*kept.refusal);
    return ApiResponse::json({{QStringLiteral("achievementId"), achievementId},
                              {QStringLiteral("percent"), kept.value},
                              {QStringLiteral("completed"), kept.value >= 100.0}});
}

QHttpServerResponse ProgressRoutes::achievements(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    return achievementList(desk.achievements.of(admission.player));
}

QHttpServerResponse ProgressRoutes::resetAchievements(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    return achievementList(desk.achievements.reset(admission.player));
}

QHttpServerResponse ProgressRoutes::issueChallenge(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    JsonBody body(request.body());
    Challenges::Dare dare;
    dare.receiverName = body.text("to");
    dare.leaderboardId = body.text("leaderboardId");
    dare.score = body.integer("score");
    dare.message = body.text("message", JsonBody::Need::Optional);
    if (!body.problem().isEmpty())
        return ApiResponse::badRequest(body.problem());
    const Outcome<ChallengeRecord> challenge = desk.challenges.issue(admission.player, dare);
    if (challenge.refusal)
        return ApiResponse::refused(*challenge.refusal);
    return ApiResponse::json(JsonViews::challenge(challenge.value), QHttpServerResponse::StatusCode::Created);
}

QHttpServerResponse ProgressRoutes::challenges(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    const Outcome<QList<ChallengeRecord>> received = desk.challenges.received(admission.player);
    if (received.refusal)
        return ApiResponse::refused(*received.refusal);
    QJsonArray challenges;
    for (const ChallengeRecord &challenge : received.value)
        challenges.append(JsonViews::challenge(challenge));
    return ApiResponse::json({{QStringLiteral("challenges"), challenges}});
}
