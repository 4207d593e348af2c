#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP server on 127.0.0.1 for tests. It answers a request for a path it
// serves with that path's reply, any other with the next scripted reply (the
// last one repeats), keeps the path and query of every request, and counts
// the clients that went away by themselves.
class LocalHttpServer
{
public:
    enum class Behaviour {
        Answer,          // the status and body, then the connection is closed
        NeverAnswer,     // the request is read and left waiting
        CloseConnection, // the connection is closed without a word
        EndlessBody,     // a 200 whose body never ends
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        Behaviour behaviour = Behaviour::Answer;
    };

    LocalHttpServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                accept(socket);
        });
    }

    // A connection still open would report its end to a server half gone.
    ~LocalHttpServer()
    {
        for (QTcpSocket *socket : server.findChildren<QTcpSocket *>()) {
            socket->disconnect();
            delete socket;
        }
    }
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    void setReplies(const QList<Reply> &replies) { script = replies; }
    void setReply(const Reply &reply) { script = {reply}; }
    void serve(const QString &path, const Reply &reply) { served.insert(path, reply); }

    QStringList requests() const { return paths; }
    // Answers whose last byte has left the server.
    int answered() const { return answeredCount; }
    // Connections the client closed or broke, the server still holding on.
    int clientsGone() const { return goneCount; }

    // Nothing listens on the port any more, and every connection is dropped.
    void close()
    {
        server.close();
        for (QTcpSocket *socket : server.findChildren<QTcpSocket *>()) {
            closedByServer.insert(socket, true);
            socket->abort();
        }
    }

private:
    void accept(QTcpSocket *socket)
    {
        closedByServer.insert(socket, false);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            if (!closedByServer.take(socket))
                ++goneCount;
            socket->deleteLater();
        });
    }

    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = pending[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString path = QString::fromUtf8(requestLine.value(1));
        paths.append(path);
        pending.remove(socket);
        if (served.contains(path))
            respond(socket, served.value(path));
        else
            respond(socket, script.size() > 1 ? script.takeFirst() : script.value(0));
    }

    void respond(QTcpSocket *socket, const Reply &reply)
    {
        switch (reply.behaviour) {
        case Behaviour::NeverAnswer:
            return;
        case Behaviour::CloseConnection:
            closedByServer[socket] = true;
            socket->close();
            return;
        case Behaviour::EndlessBody:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk)
                    socket->write(QByteArray(chunk, ' '));
            });
            socket->write(QByteArray(chunk, ' '));
            return;
        case Behaviour::Answer:
            break;
        }
        socket->write(QStringLiteral("HTTP/1.1 %1 %2\r\nContent-Type: application/json\r\nContent-Length: %3\r\n"
                                     "Connection: close\r\n\r\n")
                          .arg(reply.status)
                          .arg(reply.status < 400 ? QStringLiteral("OK") : QStringLiteral("Error"))
                          .arg(reply.body.size())
                          .toLatin1()
                      + reply.body);
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
            if (socket->bytesToWrite() == 0) {
                ++answeredCount;
                closedByServer[socket] = true;
                socket->disconnectFromHost();
            }
        });
    }

    static constexpr qsizetype chunk = 64 * 1024;
    QTcpServer server;
    quint16 port = 0;
    QList<Reply> script{Reply{404, {}, Behaviour::Answer}};
    QHash<QString, Reply> served;
    QStringList paths;
    QHash<QTcpSocket *, QByteArray> pending;
    QHash<QTcpSocket *, bool> closedByServer;
    int answeredCount = 0;
    int goneCount = 0;
};
