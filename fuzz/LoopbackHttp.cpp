#include "LoopbackHttp.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

LoopbackHttp::LoopbackHttp(quint16 port, std::chrono::milliseconds patience)
    : port(port)
    , patience(patience)
{
}

template<class Done>
bool LoopbackHttp::waitUntil(Done done)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done() || socket.state() == QAbstractSocket::UnconnectedState)
            loop.quit();
    };
    const QMetaObject::Connection onRead = QObject::connect(&socket, &QTcpSocket::readyRead, &loop, check);
    const QMetaObject::Connection onConnect = QObject::connect(&socket, &QTcpSocket::connected, &loop, check);
    const QMetaObject::Connection onClose = QObject::connect(&socket, &QTcpSocket::disconnected, &loop, check);
    timeout.start(patience);
    if (!done())
        loop.exec();
    QObject::disconnect(onRead);
    QObject::disconnect(onConnect);
    QObject::disconnect(onClose);
    return done();
}

bool LoopbackHttp::connectIfClosed()
{
    if (socket.state() == QAbstractSocket::ConnectedState)
        return true;
    socket.abort();
    received.clear();
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    return waitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; });
}

LoopbackHttp::Answer LoopbackHttp::exchange(const QByteArray &method, const QByteArray &target,
                                            const QByteArray &body, const QByteArray &token)
{
    Answer answer;
    if (!connectIfClosed())
        return answer;
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!token.isEmpty())
        request += "Authorization: Bearer " + token + "\r\n";
    socket.write(request + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    waitUntil([&] {
        received += socket.readAll();
        return takeWholeAnswer(&answer);
    });
    return answer;
}

bool LoopbackHttp::takeWholeAnswer(Answer *answer)
{
    if (answer->status != 0)
        return true;
    const qsizetype headersEnd = received.indexOf("\r\n\r\n");
    if (headersEnd < 0)
        return false;
    qint64 length = 0;
    const QList<QByteArray> lines = received.left(headersEnd).split('\n');
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    if (received.size() - headersEnd - 4 < length)
        return false;
    answer->status = lines.first().mid(9, 3).toInt();
    answer->body = received.mid(headersEnd + 4, length);
    received.remove(0, headersEnd + 4 + length);
    return answer->status != 0;
}
