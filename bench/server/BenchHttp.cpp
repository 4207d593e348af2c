/*
 * Sends one HTTP request at a time over a kept loopback connection and waits for its answer. The
 * constructor connects at once, and exchange connects again when the socket is closed. It writes
 * the whole request, then reads until HttpExchange can take a whole answer from the bytes received
 * so far.
 */
#include "BenchHttp.h"

#include "HttpExchange.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

BenchHttp::BenchHttp(quint16 port, std::chrono::milliseconds patience)
    : port(port)
    , patience(patience)
{
    open();
}

BenchHttp::~BenchHttp()
{
    close();
}

bool BenchHttp::open()
{
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(patience).count();
    // Split into whole seconds and the rest: 2500 ms gives 2 s and 500000 microseconds. The limit
    // holds for each single send or recv, not for a whole exchange, and zero would mean no limit.
    const timeval wait{time_t(micros / 1000000), suseconds_t(micros % 1000000)};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close();
        return false;
    }
    return true;
}

void BenchHttp::close()
{
    if (socket >= 0)
        ::close(socket);
    socket = -1;
    // Bytes left from the old connection would otherwise be read as the start of the next one's
    // answer.
    received.clear();
}

bool BenchHttp::sendAll(const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // With MSG_NOSIGNAL a write to a closed peer returns an error; the default SIGPIPE would
        // end the program.
        const ssize_t written = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}

bool BenchHttp::receiveAnswer(Answer *answer)
{
    for (;;) {
        if (const std::optional<HttpExchange::Answer> whole = HttpExchange::takeAnswer(received)) {
            answer->status = whole->status;
            answer->body = whole->body;
            return answer->status != 0;
        }
        char buffer[16384];
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        received.append(buffer, got);
    }
}

BenchHttp::Answer BenchHttp::exchange(const QByteArray &method, const QByteArray &target, const QByteArray &body,
                                      const QByteArray &token)
{
    Answer answer;
    if (socket < 0 && !open())
        return answer;
    if (!sendAll(HttpExchange::request(method, target, body, token)) || !receiveAnswer(&answer)) {
        // An answer that came late on this socket would be taken for the next request's, so the
        // connection is dropped. The failed request is not sent again.
        close();
        return {};
    }
    return answer;
}
