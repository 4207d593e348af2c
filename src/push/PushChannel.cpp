#include "PushChannel.h"

#include "PushLog.h"
#include "PushPayload.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <unistd.h>

namespace {

constexpr qsizetype headerSize = 4;
constexpr char received = '1';
constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 3000;
const QString deadlineName = QStringLiteral("readDeadline");

QByteArray message(const QByteArray &payload)
{
    QByteArray bytes(headerSize, '\0');
    qToBigEndian(quint32(payload.size()), bytes.data());
    return bytes + payload;
}

} // namespace

PushChannel::PushChannel(QObject *parent)
    : QObject(parent)
{
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &PushChannel::acceptConnections);
}

QString PushChannel::serverName(const QString &profileDirectory)
{
    const QFileInfo info(profileDirectory);
    const QString canonical = info.canonicalFilePath();
    const QString folder = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(::getuid()));
    hash.addData("\n");
    hash.addData(folder.toUtf8());
    return QStringLiteral("quorrin-push-") + QString::fromLatin1(hash.result().toHex().left(32));
}

bool PushChannel::listen(const QString &profileDirectory, Handler handler)
{
    this->handler = std::move(handler);
    const QString name = serverName(profileDirectory);
    // Listening with access options puts the new socket in place of any old
    // one, so a game already listening has to be asked first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(connectTimeoutMs)) {
        qCWarning(lcPush, "Another game on %s receives its notifications; this one does not",
                  qUtf8Printable(profileDirectory));
        return false;
    }
    if (probe.error() == QLocalSocket::ConnectionRefusedError) {
        qCInfo(lcPush, "A socket left behind by an earlier game is replaced");
        QLocalServer::removeServer(name);
    }
    if (server.listen(name)) {
        qCInfo(lcPush, "Notifications sent to %s reach this game", qUtf8Printable(profileDirectory));
        return true;
    }
    qCWarning(lcPush, "Notifications cannot reach this game: %s", qUtf8Printable(server.errorString()));
    return false;
}

void PushChannel::acceptConnections()
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        socket->setReadBufferSize(headerSize + PushPayload::maxSize);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        auto *deadline = new QTimer(socket);
        deadline->setObjectName(deadlineName);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] {
            qCWarning(lcPush, "A sender took too long to send its notification; it was cut off");
            socket->abort();
        });
        deadline->start(readTimeout);
        readFrom(socket);
    }
}

void PushChannel::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < headerSize)
        return;
    const quint32 size = qFromBigEndian<quint32>(socket->peek(headerSize).constData());
    if (size > PushPayload::maxSize) {
        qCWarning(lcPush, "A notification of %u bytes was refused; at most %lld are taken", size,
                  qlonglong(PushPayload::maxSize));
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < headerSize + qint64(size))
        return;
    socket->skip(headerSize);
    const QByteArray bytes = socket->read(size);
    // The sender learns only that the game has its message; what the game
    // makes of it is the game's business.
    socket->write(&received, 1);
    // Once answered, the sender can no longer hold the connection open nor
    // send more.
    socket->disconnect(this);
    delete socket->findChild<QTimer *>(deadlineName);
    socket->disconnectFromServer();

    const PushPayload::Parsed parsed = PushPayload::parse(bytes);
    if (!parsed.payload) {
        qCWarning(lcPush, "A notification was dropped because %s", qUtf8Printable(parsed.reason));
        return;
    }
    handler(*parsed.payload);
}

PushChannel::SendResult PushChannel::send(const QString &profileDirectory, const QByteArray &payload)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(profileDirectory));
    if (!socket.waitForConnected(connectTimeoutMs)) {
        const auto error = socket.error();
        if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
            return SendResult::NoGame;
        qCWarning(lcPush, "Could not reach the game: %s", qUtf8Printable(socket.errorString()));
        return SendResult::Failed;
    }
    socket.write(message(payload));
    if (!socket.waitForBytesWritten(answerTimeoutMs)
        || (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(answerTimeoutMs))) {
        qCWarning(lcPush, "The game did not confirm the notification: %s", qUtf8Printable(socket.errorString()));
        return SendResult::Failed;
    }
    return socket.read(1) == QByteArray(1, received) ? SendResult::Delivered : SendResult::Failed;
}
