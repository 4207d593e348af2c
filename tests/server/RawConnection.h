#pragma once

#include <QTcpSocket>
#include <QTest>

// A connection to the server that sends exactly the bytes a test gives, as
// a broken or hostile client would, and reads whatever comes back.
class RawConnection
{
public:
    explicit RawConnection(quint16 port) { socket.connectToHost(QStringLiteral("127.0.0.1"), port); }

    bool isOpen() { return socket.state() == QAbstractSocket::ConnectedState || socket.waitForConnected(10000); }

    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // What the server answered until it had sent the text, or closed, or a
    // while passed.
    QByteArray answerUntil(const QByteArray &text)
    {
        static_cast<void>(QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                return answer.contains(text) || socket.state() == QAbstractSocket::UnconnectedState;
            },
            30000));
        return answer += socket.readAll();
    }

    // Whether the server closed the connection, or closes it before long.
    bool isClosedByServer()
    {
        return QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            30000);
    }

private:
    QTcpSocket socket;
    QByteArray answer;
};
