#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

class LocalPeer;
class QLocalSocket;
class QLockFile;

// How a notification payload reaches the game running on a profile: a local
// socket named after the profile folder, in the user's runtime folder when
// the desktop names one (nobody else can make names there), else in the
// temporary folder. Each end asks the kernel who the other runs as and deals
// only with its own user.
// A message is the payload's length (4 bytes, big-endian) and the payload;
// the game answers one byte once it has it whole, and only that answer makes
// it delivered.
// While it listens, the game holds a lock in the profile folder: a sender
// that finds no socket but the lock held knows a game runs there that cannot
// be reached, and must not start a second one.
class PushChannel : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QVariantMap &payload)>;
    enum class SendResult { Delivered, NoGame, Failed };

    // Senders still sending, all told and from any one process: a connection
    // beyond these is closed at once.
    static constexpr int maxSenders = 8;
    static constexpr int maxSendersPerProcess = 2;

    // Only senders running as user are heard.
    explicit PushChannel(QObject *parent = nullptr, uid_t user = ::getuid());
    ~PushChannel() override;

    // The socket's full path for a profile folder and the current user.
    static QString serverName(const QString &profileDirectory);

    // Listens for the profile's payloads and hands each well-formed one to
    // handler on this thread. A socket left behind by a game that crashed is
    // replaced; false when another game listens on the profile, when the
    // socket's name is another user's, or on failure.
    bool listen(const QString &profileDirectory, Handler handler);
    bool isListening() const { return server.isListening(); }
    // How long a sender may take to send its message before it is cut off.
    void setReadTimeout(std::chrono::milliseconds timeout) { readTimeout = timeout; }
    // Senders connected now whose message is not whole yet.
    qsizetype senderCount() const { return senders.size(); }

    // Sends payload to the game on the profile, provided it runs as user,
    // blocking until it confirms (a few seconds at most). NoGame when no game
    // runs there; Failed when the socket is another user's, or when a game
    // runs there and did not confirm.
    static SendResult send(const QString &profileDirectory, const QByteArray &payload, uid_t user = ::getuid());

private:
    void acceptConnections();
    // Why a sender is turned away; empty when it is heard.
    QString refusal(const std::optional<LocalPeer> &peer) const;
    void readFrom(QLocalSocket *socket);

    // Both outlive the server: the lock is let go only once it has stopped
    // listening, and its sockets report their end here as it deletes them.
    std::unique_ptr<QLockFile> lock;
    QHash<QLocalSocket *, pid_t> senders; // still sending, with their processes
    QLocalServer server;
    uid_t user;
    Handler handler;
    std::chrono::milliseconds readTimeout{3000};
};
