#include "ScoreRoutes.h"

#include "ApiResponse.h"
#include "Boards.h"
#include "JsonBody.h"
#include "JsonViews.h"
#include "RequestGate.h"

#include <QHttpServer>
#include <QUrlQuery>

using Method = QHttpServerRequest::Method;

namespace {

// The query's value for the name, when it is one of the choices; the first
// choice when the query has none.
std::optional<QString> choice(const QUrlQuery &query, const QString &name, const QStringList &choices)
{
    if (!query.hasQueryItem(name))
        return choices.first();
    const QString value = query.queryItemValue(name);
    return choices.contains(value) ? std::optional<QString>(value) : std::nullopt;
}

} // namespace

ScoreRoutes::ScoreRoutes(const ServiceDesk &desk)
    : desk(desk)
{
}

void ScoreRoutes::addTo(QHttpServer &server)
{
    server.route(QStringLiteral("/scores"), Method::Post, [this](const QHttpServerRequest &request) { return report(request); });
    server.route(QStringLiteral("/boards/<arg>"), Method::Get, [this](const QString &leaderboardId, const QHttpServerRequest &request) {
        return board(leaderboardId, request);
    });
}

QHttpServerResponse ScoreRoutes::report(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    JsonBody body(request.body());
    const QString leaderboardId = body.text("leaderboardId");
    const qint64 value = body.integer("value");
    if (!body.problem().isEmpty())
        return ApiResponse::badRequest(body.problem());
    const Outcome<QStringList> met = desk.boards.report(admission.player, leaderboardId, value);
    if (met.refusal)
        return ApiResponse::refused(*met.refusal);
    return ApiResponse::json({{QStringLiteral("leaderboardId"), leaderboardId},
                              {QStringLiteral("value"), value},
                              {QStringLiteral("challengesMet"), QJsonArray::fromStringList(met.value)}});
}

QHttpServerResponse ScoreRoutes::board(const QString &leaderboardId, const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Optional);
    if (admission.refusal)
        return std::move(*admission.refusal);
    const QUrlQuery query = request.query();
    const auto period = choice(query, QStringLiteral("period"), {QStringLiteral("all"), QStringLiteral("week"), QStringLiteral("day")});
    const auto scope = choice(query, QStringLiteral("scope"), {QStringLiteral("everyone"), QStringLiteral("group")});
    const auto view = choice(query, QStringLiteral("view"), {QStringLiteral("top"), QStringLiteral("around")});
    bool countIsNumber = true;
    const int count = query.hasQueryItem(QStringLiteral("count"))
        ? query.queryItemValue(QStringLiteral("count")).toInt(&countIsNumber)
        : Boards::Query().count;
    if (!period || !scope || !view || !countIsNumber)
        return ApiResponse::badRequest(QStringLiteral(
            "Ask for period=all|week|day, scope=everyone|group, view=top|around and count=1..%1.")
                                           .arg(Boards::longestPage));

    const Boards::Query boardQuery{leaderboardId, *BoardPeriods::fromName(*period),
                                   *scope == QLatin1String("group"), *view == QLatin1String("around"), count};
    const Outcome<Boards::Page> page = desk.boards.page(boardQuery, admission.player);
    if (page.refusal)
        return ApiResponse::refused(*page.refusal);
    return ApiResponse::json({{QStringLiteral("leaderboardId"), leaderboardId},
                              {QStringLiteral("period"), *period},
                              {QStringLiteral("periodKey"), page.value.periodKey},
                              {QStringLiteral("scope"), *scope},
                              {QStringLiteral("lines"), JsonViews::lines(page.value.lines)}});
}
