#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <functional>

class QLocalSocket;

// How a notification payload reaches the game running on a profile: a local
// socket that only the same user can reach, named after the profile folder.
// A message is the payload's length (4 bytes, big-endian) and the payload;
// the game answers one byte once it has it whole.
class PushChannel : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QVariantMap &payload)>;
    enum class SendResult { Delivered, NoGame, Failed };

    explicit PushChannel(QObject *parent = nullptr);

    // The socket's name for a profile folder and the current user.
    static QString serverName(const QString &profileDirectory);

    // Listens for the profile's payloads and hands each well-formed one to
    // handler on this thread. A socket left behind by a game that crashed is
    // replaced; false when another game listens there already, or on failure.
    bool listen(const QString &profileDirectory, Handler handler);
    bool isListening() const { return server.isListening(); }
    // How long a sender may take to send its message before it is cut off.
    void setReadTimeout(std::chrono::milliseconds timeout) { readTimeout = timeout; }

    // Sends payload to the game on the profile, blocking until it confirms
    // (a few seconds at most). NoGame when none listens there.
    static SendResult send(const QString &profileDirectory, const QByteArray &payload);

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);

    QLocalServer server;
    Handler handler;
    std::chrono::milliseconds readTimeout{3000};
};
