/*
 * Builds the service's JSON answers. Errors go through error(), which fixes their two fields, and
 * a Refusal reaches it by way of refused(), which picks the HTTP status from the reason while code
 * and message pass unchanged. The exception is the answer for an oversized request, which is made
 * as raw bytes for writing straight to the socket.
 */
#include "ApiResponse.h"

#include "Refusal.h"

#include <QJsonDocument>
#include <QJsonObject>

using StatusCode = QHttpServerResponse::StatusCode;

QHttpServerResponse ApiResponse::json(const QJsonObject &object, StatusCode status)
{
    return QHttpServerResponse(object, status);
}

QHttpServerResponse ApiResponse::error(StatusCode status, const QString &code, const QString &message)
{
    return json({{QStringLiteral("error"), code}, {QStringLiteral("message"), message}}, status);
}

QHttpServerResponse ApiResponse::badRequest(const QString &message)
{
    return error(StatusCode::BadRequest, QStringLiteral("bad_request"), message);
}

QHttpServerResponse ApiResponse::refused(const Refusal &refusal)
{
    // The switch has no default, so a compiler can warn when a Reason lacks a case. A new Reason
    // needs one here: running on into Q_UNREACHABLE is undefined behaviour.
    const StatusCode status = [&] {
        switch (refusal.reason) {
        case Refusal::Reason::Invalid:
            return StatusCode::BadRequest;
        case Refusal::Reason::Unknown:
            return StatusCode::NotFound;
        case Refusal::Reason::NotSignedIn:
            return StatusCode::Unauthorized;
        case Refusal::Reason::Taken:
            return StatusCode::Conflict;
        case Refusal::Reason::Unavailable:
            return StatusCode::ServiceUnavailable;
        }
        Q_UNREACHABLE();
    }();
    return error(status, refusal.code, refusal.message);
}

// Carries the same code as the refusal of an unknown token, not_signed_in, so a program handles
// both alike; only the words differ.
QHttpServerResponse ApiResponse::notSignedIn()
{
    return refused(Refusal::notSignedIn(QStringLiteral("Sign in first: send \"Authorization: Bearer TOKEN\".")));
}

QByteArray ApiResponse::tooLargeMessage()
{
    // Built before the headers because Content-Length needs its size in bytes. The fields match
    // those of error(), so clients parse this answer like any other.
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("too_large")},
                                                      {QStringLiteral("message"),
                                                       QStringLiteral("The request is larger than the server takes.")}})
                                .toJson(QJsonDocument::Compact);
    return "HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\nContent-Length: "
         + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}
