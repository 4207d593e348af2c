/*
 * Sends one HTTP request at a time over a kept connection and waits for its answer in a nested
 * event loop, so that a server in the same thread can run meanwhile. An exchange first makes sure
 * of the connection, then gathers bytes until they hold a whole answer. Connecting and answering
 * each get the full patience, so one exchange may wait about twice that.
 */
#include "LoopbackHttp.h"

#include "HttpExchange.h"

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
    // A closed socket ends the wait early, before the patience runs out.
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
    // The loop may have ended by timeout or a close, so the condition itself decides; done() must
    // bear repeated calls.
    return done();
}

bool LoopbackHttp::connectIfClosed()
{
    if (socket.state() == QAbstractSocket::ConnectedState)
        return true;
    socket.abort();
    // Bytes left from the old connection must not be read as the start of the next answer.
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
    socket.write(HttpExchange::request(method, target, body, token));
    waitUntil([&] {
        received += socket.readAll();
        return takeWholeAnswer(&answer);
    });
    return answer;
}

bool LoopbackHttp::takeWholeAnswer(Answer *answer)
{
    // waitUntil() asks again after success, and the answer already taken must stand.
    if (answer->status != 0)
        return true;
    const std::optional<HttpExchange::Answer> whole = HttpExchange::takeAnswer(received);
    if (!whole)
        return false;
    answer->status = whole->status;
    answer->body = whole->body;
    return answer->status != 0;
}
