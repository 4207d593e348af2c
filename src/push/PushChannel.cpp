/*
 * Carries payloads between processes of one user over a local socket, with a lock file that keeps
 * a profile to one listener. listen() takes the lock, clears a leftover socket and starts the
 * server; acceptConnections() vets each connection, and readFrom() gathers the message over as
 * many signals as it takes, answers, parses and calls the handler. send() is the blocking other
 * end and tries the lock to tell an absent game from an unreachable one. Both ends find the socket
 * through serverName(), so they must compute the same path. The senders table holds accepted
 * connections whose message is not whole yet, and the limits are counted from it.
 */
#include "PushChannel.h"

#include "LocalPeer.h"
#include "PushLog.h"
#include "PushPayload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qsizetype headerSize = 4;
constexpr char received = '1';
constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 3000;
// How long a game starting waits for the lock: a sender looking whether a
// game runs holds it for a moment only.
constexpr int lockWaitMs = 500;
// Links the timer made in acceptConnections() with the lookup in readFrom().
const QString deadlineName = QStringLiteral("readDeadline");

QByteArray message(const QByteArray &payload)
{
    QByteArray bytes(headerSize, '\0');
    // A payload of 300 bytes gets the header 00 00 01 2C.
    qToBigEndian(quint32(payload.size()), bytes.data());
    return bytes + payload;
}

// Only its user can make names in the runtime folder; in the temporary
// folder anybody can take a name first.
QString socketFolder()
{
    // Game and sender must see the same value here; otherwise the sender looks in another folder
    // and finds no socket.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

// A game may listen for days, so the lock never goes stale by age; one whose
// process has gone is taken over.
std::unique_ptr<QLockFile> channelLock(const QString &profileDirectory)
{
    auto lock = std::make_unique<QLockFile>(QDir(profileDirectory).filePath(QStringLiteral("push-channel.lock")));
    lock->setStaleLockTime(0);
    return lock;
}

bool isGameOnProfile(const QString &profileDirectory)
{
    const std::unique_ptr<QLockFile> lock = channelLock(profileDirectory);
    // If the lock is free, tryLock(0) takes it for a moment and the destructor gives it back.
    // Other errors, such as a folder that cannot be written, do not count as a running game.
    return !lock->tryLock(0) && lock->error() == QLockFile::LockFailedError;
}

} // namespace

PushChannel::PushChannel(QObject *parent, uid_t user)
    : QObject(parent)
    , user(user)
{
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &PushChannel::acceptConnections);
}

// Defined here because the header only declares QLockFile, and unique_ptr needs the whole type to
// delete it.
PushChannel::~PushChannel() = default;

QString PushChannel::serverName(const QString &profileDirectory)
{
    const QFileInfo info(profileDirectory);
    const QString canonical = info.canonicalFilePath();
    // The canonical path gives one name to a folder reached through different links. It is empty
    // for a folder that does not exist, and then the absolute path serves.
    const QString folder = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(::getuid()));
    hash.addData("\n");
    hash.addData(folder.toUtf8());
    // Half of the 64 hex digits are kept. The name has the same length however deep the profile
    // lies, which matters because the system limits a socket path to about a hundred bytes.
    return QDir(socketFolder())
        .filePath(QStringLiteral("quorrin-push-") + QString::fromLatin1(hash.result().toHex().left(32)));
}

bool PushChannel::listen(const QString &profileDirectory, Handler handler)
{
    this->handler = std::move(handler);
    // Held in a local until the server listens, so each early return below releases the lock and
    // another game can try.
    std::unique_ptr<QLockFile> profileLock = channelLock(profileDirectory);
    if (!profileLock->tryLock(lockWaitMs)) {
        if (profileLock->error() == QLockFile::LockFailedError)
            qCWarning(lcPush, "Another game on %s receives its notifications; this one does not",
                      qUtf8Printable(profileDirectory));
        else
            qCWarning(lcPush, "Notifications cannot reach this game: %s cannot be made",
                      qUtf8Printable(profileLock->fileName()));
        return false;
    }
    // It names this game's process: the player's alone, as every profile file is.
    QFile::setPermissions(profileLock->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // With the lock held, no game of this user listens on the socket: one
    // there was left behind, or is another user's.
    const QString name = serverName(profileDirectory);
    if (QFileInfo::exists(name)) {
        if (!QLocalServer::removeServer(name)) {
            qCWarning(lcPush, "Notifications cannot reach this game: another user holds its socket %s",
                      qUtf8Printable(name));
            return false;
        }
        qCInfo(lcPush, "A socket left behind by an earlier game is replaced");
    }
    if (!server.listen(name)) {
        qCWarning(lcPush, "Notifications cannot reach this game: %s", qUtf8Printable(server.errorString()));
        return false;
    }
    lock = std::move(profileLock);
    qCInfo(lcPush, "Notifications sent to %s reach this game", qUtf8Printable(profileDirectory));
    return true;
}

void PushChannel::acceptConnections()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        // Connected before the check, so that aborting a refused connection also gets its socket
        // deleted.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<LocalPeer> peer = LocalPeer::of(*socket);
        if (const QString why = refusal(peer); !why.isEmpty()) {
            qCWarning(lcPush, "A sender was turned away: %s", qUtf8Printable(why));
            socket->abort();
            continue;
        }
        // Entered only after the check, so refused connections take no place.
        senders.insert(socket, peer->processId());
        // Frees the place of a sender that leaves or is cut off before its message is whole.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { senders.remove(socket); });
        // Just enough for the largest message. Less would keep such a message from ever being
        // whole; without a limit a sender could fill memory.
        socket->setReadBufferSize(headerSize + PushPayload::maxSize);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Has to exist before readFrom() is called below, which deletes it once the message is
        // whole. It is not restarted as bytes come in, so it limits the whole message and not the
        // gap between two pieces.
        auto *deadline = new QTimer(socket);
        deadline->setObjectName(deadlineName);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] {
            qCWarning(lcPush, "A sender took too long to send its notification; it was cut off");
            socket->abort();
        });
        deadline->start(readTimeout);
        // Bytes may have arrived before readyRead was connected, and no further signal need come
        // for them.
        readFrom(socket);
    }
}

QString PushChannel::refusal(const std::optional<LocalPeer> &peer) const
{
    if (!peer)
        return QStringLiteral("the system does not say who it is");
    if (peer->userId() != user)
        return QStringLiteral("it runs as another user (uid %1)").arg(peer->userId());
    // The newcomer is not in the table yet, hence "at least": with eight connected, the ninth is
    // refused.
    if (senders.size() >= maxSenders)
        return QStringLiteral("%1 senders are connected already").arg(senders.size());
    // Iterating a QHash yields its values, here the process ids, so this counts the connections of
    // one process; its third is refused.
    if (std::count(senders.cbegin(), senders.cend(), peer->processId()) >= maxSendersPerProcess)
        return QStringLiteral("its process %1 has %2 connections open already")
            .arg(peer->processId())
            .arg(maxSendersPerProcess);
    return {};
}

void PushChannel::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < headerSize)
        return;
    // peek() leaves the header in the buffer, so a call that finds the message incomplete changes
    // nothing and the next one starts over from the same bytes.
    const quint32 size = qFromBigEndian<quint32>(socket->peek(headerSize).constData());
    // Checked before waiting for the rest: the read buffer could not hold a larger message, so it
    // would never become whole.
    if (size > PushPayload::maxSize) {
        qCWarning(lcPush, "A notification of %u bytes was refused; at most %lld are taken", size,
                  qlonglong(PushPayload::maxSize));
        socket->abort();
        return;
    }
    // With a length of 10, the message is whole at 14 available bytes; at 13 the next readyRead is
    // awaited.
    if (socket->bytesAvailable() < headerSize + qint64(size))
        return;
    socket->skip(headerSize);
    const QByteArray bytes = socket->read(size);
    // The sender learns only that the game has its message; what the game
    // makes of it is the game's business.
    socket->write(&received, 1);
    // Once answered, the sender can no longer hold the connection open nor
    // send more, and its place is free for the next.
    socket->disconnect(this);
    // The line above also cut the handler that removes the entry on disconnection, so it is
    // removed by hand. The connection to deleteLater has the socket itself as receiver and still
    // works.
    senders.remove(socket);
    // Otherwise the deadline could abort the socket while the answer is still waiting to go out.
    delete socket->findChild<QTimer *>(deadlineName);
    // Closes after pending data is written, so the answer byte is not lost as it could be with
    // abort().
    socket->disconnectFromServer();

    // Parsing comes after the answer, so a malformed payload counts as delivered for the sender
    // and shows up only in this log.
    const PushPayload::Parsed parsed = PushPayload::parse(bytes);
    if (!parsed.payload) {
        qCWarning(lcPush, "A notification was dropped because %s", qUtf8Printable(parsed.reason));
        return;
    }
    handler(*parsed.payload);
}

PushChannel::SendResult PushChannel::send(const QString &profileDirectory, const QByteArray &payload, uid_t user)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(profileDirectory));
    if (!socket.waitForConnected(connectTimeoutMs)) {
        const auto error = socket.error();
        const bool nobodyListens =
            error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
        // A missing or refusing socket alone does not prove that no game runs, so the lock is
        // asked as well.
        if (nobodyListens && !isGameOnProfile(profileDirectory))
            return SendResult::NoGame;
        if (nobodyListens)
            qCWarning(lcPush, "A game runs on %s but nothing answers on its socket", qUtf8Printable(profileDirectory));
        else
            qCWarning(lcPush, "Could not reach the game: %s", qUtf8Printable(socket.errorString()));
        return SendResult::Failed;
    }
    // Checked before a byte is written: the payload is for the player's own
    // game and nobody else's.
    const std::optional<LocalPeer> peer = LocalPeer::of(socket);
    if (!peer || peer->userId() != user) {
        qCWarning(lcPush, "The socket of the game on %s is held by another user; nothing was sent to it",
                  qUtf8Printable(profileDirectory));
        return SendResult::Failed;
    }
    socket.write(message(payload));
    // The answer may already have been read in while the bytes were being written; waiting for
    // readyRead would then time out for nothing, hence the look at bytesAvailable() first. With
    // the connection, the waits add up to at most 1000 + 3000 + 3000 ms.
    if (!socket.waitForBytesWritten(answerTimeoutMs)
        || (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(answerTimeoutMs))) {
        qCWarning(lcPush, "The game did not confirm the notification: %s", qUtf8Printable(socket.errorString()));
        return SendResult::Failed;
    }
    // An empty read or another byte counts as a failure.
    return socket.read(1) == QByteArray(1, received) ? SendResult::Delivered : SendResult::Failed;
}
