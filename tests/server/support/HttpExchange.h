#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <optional>

// One HTTP/1.1 request as the server's own clients (its tests, its fuzz
// target, its bench) write it, and the framing of the answers they read
// back on a keep-alive connection.
namespace HttpExchange {

inline QByteArray request(const QByteArray &method, const QByteArray &target, const QByteArray &body,
                          const QByteArray &token = {})
{
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!token.isEmpty())
        request += "Authorization: Bearer " + token + "\r\n";
    return request + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

struct Answer
{
    int status = 0;
    // Names in lower case.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

// The answer at the front of what was received, taken off it once it is
// whole; nothing while it is not.
inline std::optional<Answer> takeAnswer(QByteArray &received)
{
    const qsizetype headersEnd = received.indexOf("\r\n\r\n");
    if (headersEnd < 0)
        return std::nullopt;
    Answer answer;
    const QList<QByteArray> lines = received.left(headersEnd).split('\n');
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        answer.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qint64 length = answer.headers.value("content-length").toLongLong();
    if (received.size() - headersEnd - 4 < length)
        return std::nullopt;
    answer.status = lines.first().mid(9, 3).toInt();
    answer.body = received.mid(headersEnd + 4, length);
    received.remove(0, headersEnd + 4 + length);
    return answer;
}

} // namespace HttpExchange
