#pragma once

#include "LeaderboardError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class QNetworkReply;

// One answer of the leaderboard server as the game takes it: its status and
// JSON object (or, for a picture, its bytes), or why it is of no use, told
// once in the log. An answer that never came, or a server that says it is
// not working, leaves the server out of reach until it answers again.
struct ServerAnswer
{
    int status = 0;
    QJsonObject json;
    QByteArray bytes;
    std::optional<LeaderboardError> error;
    bool serverDown = false;

    // What the body of an answer may be.
    enum class Body { Json, Picture };

    // what names the call for the log, as "the sign-in". tooLarge: the body
    // went past what the game reads, and was cut off.
    // The error of an answer that came but cannot be used; why goes to the log.
    static LeaderboardError unreadable(const QString &what, const QString &why);

    static ServerAnswer read(const QNetworkReply &reply, const QByteArray &bytes, bool tooLarge, Body body,
                             const QString &what);
};
