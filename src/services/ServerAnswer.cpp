/*
 * Sorts one finished HTTP reply into a JSON object, raw picture bytes or an error. read() tests
 * the reply in a fixed order: no response at all, size, redirection, picture, server failure, and
 * last the JSON itself; the first case that fits ends it. A 4xx answer with a readable JSON object
 * goes on to refusal(), which chooses the error from the server's code and the status. Nothing is
 * kept between calls: results leave through the returned value and the log.
 */
#include "ServerAnswer.h"

#include "ServicesLog.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkReply>

namespace {

LeaderboardError broken(const QString &what, const QString &why)
{
    return ServerAnswer::unreadable(what, why);
}

// The server's own words for a refusal, {"error": CODE, "message": WORDS}.
LeaderboardError refusal(int status, const QJsonObject &json, const QString &what)
{
    const QJsonValue code = json.value(QLatin1String("error"));
    const QJsonValue words = json.value(QLatin1String("message"));
    if (!code.isString() || !words.isString())
        return broken(what, QStringLiteral("a refusal (status %1) without its code and message").arg(status));
    // A refusal is the server's ordinary answer to a wrong request, as a
    // player without a photo: the caller warns when it matters.
    qCInfo(lcServices, "The leaderboard server refused %s (status %d, %s): %s", qUtf8Printable(what), status,
              qUtf8Printable(code.toString()), qUtf8Printable(words.toString()));
    // The code is looked at before the status, so no_group gives the same error under whichever
    // 4xx status it comes with.
    if (code.toString() == QLatin1String("no_group"))
        return LeaderboardError::noGroup();
    if (status == 401)
        return LeaderboardError::unavailable(
            QStringLiteral("The leaderboard server no longer knows this sign-in. Sign in again."));
    // The request itself is wrong: sent again it would be refused again.
    if (status == 400)
        return LeaderboardError::refused(words.toString());
    // Other 4xx statuses, such as 404 or 429, end here and keep the server's words.
    return LeaderboardError::unavailable(words.toString());
}

} // namespace

LeaderboardError ServerAnswer::unreadable(const QString &what, const QString &why)
{
    qCWarning(lcServices, "The leaderboard server's answer to %s is of no use: %s", qUtf8Printable(what),
              qUtf8Printable(why));
    return LeaderboardError::unavailable(QStringLiteral("The leaderboard server gave an answer the game cannot read."));
}

ServerAnswer ServerAnswer::read(const QNetworkReply &reply, const QByteArray &bytes, bool tooLarge, Body body,
                                const QString &what)
{
    ServerAnswer answer;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without this attribute no HTTP response arrived, as after a refused connection, so status
    // stays 0 and the bytes are not looked at.
    if (!status.isValid()) {
        qCWarning(lcServices, "The leaderboard server did not answer %s: %s", qUtf8Printable(what),
                  qUtf8Printable(reply.errorString()));
        answer.serverDown = true;
        answer.error = LeaderboardError::offline();
        return answer;
    }
    answer.status = status.toInt();
    // A body cut off partway is incomplete, so neither a picture nor JSON is taken from it.
    if (tooLarge) {
        answer.error = broken(what, QStringLiteral("it is larger than any answer of the server"));
        return answer;
    }
    if (answer.status >= 300 && answer.status < 400) {
        answer.error = broken(what, QStringLiteral("a redirection (status %1), which the game does not follow")
                                        .arg(answer.status));
        return answer;
    }
    const bool refused = answer.status >= 400;
    // A refused picture call goes on to the parser, since its body is expected to be a JSON
    // refusal. Accepted bytes are passed on undecoded.
    if (body == Body::Picture && !refused) {
        answer.bytes = bytes;
        return answer;
    }
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsing);
    // This comes before the JSON checks because a 502 from a proxy may carry HTML: the document is
    // then null, its object empty, words empty, and the fixed text is used.
    if (answer.status >= 500) {
        answer.serverDown = true;
        const QString words = document.object().value(QLatin1String("message")).toString();
        qCWarning(lcServices, "The leaderboard server is not working (status %d) and did not do %s: %s",
                  answer.status, qUtf8Printable(what), qUtf8Printable(words.isEmpty() ? QStringLiteral("no reason given") : words));
        answer.error = LeaderboardError::unavailable(
            words.isEmpty() ? QStringLiteral("The leaderboard server is not working right now.") : words);
        return answer;
    }
    if (parsing.error != QJsonParseError::NoError || !document.isObject()) {
        answer.error = broken(what, parsing.error != QJsonParseError::NoError
                                        ? QStringLiteral("not JSON (%1)").arg(parsing.errorString())
                                        : QStringLiteral("not a JSON object"));
        return answer;
    }
    answer.json = document.object();
    // json stays filled beside the error, so error has to be tested first.
    if (refused)
        answer.error = refusal(answer.status, answer.json, what);
    return answer;
}
