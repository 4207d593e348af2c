#include "PlayerRoutes.h"

#include "ApiResponse.h"
#include "Groups.h"
#include "HttpLog.h"
#include "JsonBody.h"
#include "JsonViews.h"
#include "Players.h"
#include "RequestGate.h"
#include "Secrets.h"
#include "UploadedPhoto.h"

#include <QHttpServer>

using Method = QHttpServerRequest::Method;
using Need = JsonBody::Need;

PlayerRoutes::PlayerRoutes(const ServiceDesk &desk)
    : desk(desk)
{
}

void PlayerRoutes::addTo(QHttpServer &server)
{
    server.route(QStringLiteral("/sign-in"), Method::Post, [this](const QHttpServerRequest &request) { return signIn(request); });
    server.route(QStringLiteral("/players/<arg>/photo"), Method::Get, [this](const QString &playerId, const QHttpServerRequest &request) {
        return photo(playerId, request);
    });
    server.route(QStringLiteral("/groups"), Method::Post, [this](const QHttpServerRequest &request) { return createGroup(request); });
    server.route(QStringLiteral("/groups/join"), Method::Post, [this](const QHttpServerRequest &request) { return joinGroup(request); });
}

QHttpServerResponse PlayerRoutes::signIn(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Ignored);
    if (admission.refusal)
        return std::move(*admission.refusal);
    JsonBody body(request.body());
    Players::SignIn signIn;
    signIn.displayName = body.text("displayName");
    signIn.isUnderage = body.flag("underage");
    const QByteArray deviceKey = body.text("deviceKey").toLatin1();
    const QString photo = body.text("photo", Need::Optional);
    signIn.joinCode = body.text("groupCode", Need::Optional);
    if (!body.problem().isEmpty())
        return ApiResponse::badRequest(body.problem());
    if (!Secrets::isDeviceKey(deviceKey))
        return ApiResponse::badRequest(
            QStringLiteral("\"deviceKey\" must be 22 to 128 characters of base64url, made once by the device."));
    if (!photo.isEmpty()) {
        QString problem;
        signIn.photoPng = UploadedPhoto::squarePng(photo, &problem);
        if (signIn.photoPng.isEmpty())
            return ApiResponse::badRequest(problem);
    }
    const QByteArray token = Secrets::newToken();
    signIn.deviceKeyHash = Secrets::hash(deviceKey);
    signIn.tokenHash = Secrets::hash(token);
    const Outcome<Players::SignedIn> signedIn = desk.players.signIn(signIn);
    if (signedIn.refusal)
        return ApiResponse::refused(*signedIn.refusal);
    const PlayerRecord &player = signedIn.value.player;
    qCInfo(lcHttp, "%s player %s", signedIn.value.isNew ? "Signed up" : "Signed in", qUtf8Printable(player.playerId));
    QJsonObject answer = JsonViews::player(player);
    answer.insert(QStringLiteral("token"), QString::fromLatin1(token));
    answer.insert(QStringLiteral("newPlayer"), signedIn.value.isNew);
    return ApiResponse::json(answer);
}

QHttpServerResponse PlayerRoutes::photo(const QString &playerId, const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Ignored);
    if (admission.refusal)
        return std::move(*admission.refusal);
    const Outcome<QByteArray> png = desk.players.photo(playerId);
    if (png.refusal)
        return ApiResponse::refused(*png.refusal);
    return QHttpServerResponse(QByteArrayLiteral("image/png"), png.value);
}

QHttpServerResponse PlayerRoutes::createGroup(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    const Outcome<QString> code = desk.groups.create(admission.player);
    if (code.refusal)
        return ApiResponse::refused(*code.refusal);
    return ApiResponse::json({{QStringLiteral("groupCode"), code.value}}, QHttpServerResponse::StatusCode::Created);
}

QHttpServerResponse PlayerRoutes::joinGroup(const QHttpServerRequest &request)
{
    RequestGate::Admission admission = desk.gate.admit(request, RequestGate::Token::Required);
    if (admission.refusal)
        return std::move(*admission.refusal);
    JsonBody body(request.body());
    const QString typedCode = body.text("groupCode");
    if (!body.problem().isEmpty())
        return ApiResponse::badRequest(body.problem());
    const Outcome<QString> code = desk.groups.join(admission.player, typedCode);
    if (code.refusal)
        return ApiResponse::refused(*code.refusal);
    return ApiResponse::json({{QStringLiteral("groupCode"), code.value}});
}
