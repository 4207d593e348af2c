#pragma once

#include <QHttpServerResponse>

struct Refusal;

// The answers every route gives: JSON objects, and errors as
// {"error": code, "message": words}.
class ApiResponse
{
public:
    static QHttpServerResponse json(const QJsonObject &object,
                                    QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok);
    static QHttpServerResponse error(QHttpServerResponse::StatusCode status, const QString &code,
                                     const QString &message);
    static QHttpServerResponse badRequest(const QString &message);
    static QHttpServerResponse refused(const Refusal &refusal);
    static QHttpServerResponse notSignedIn();
    // Written by hand where Qt's server has no say any more: a request cut
    // off for its size. The connection closes after it.
    static QByteArray tooLargeMessage();
};
