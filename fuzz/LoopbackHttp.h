#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include <chrono>

// A keep-alive HTTP/1.1 connection to a server listening on 127.0.0.1 in
// this same process and thread: while it waits for an answer it runs the
// event loop, which is where the server does its work. A connection the
// server closed is opened again for the next request.
class LoopbackHttp
{
public:
    struct Answer
    {
        int status = 0; // 0 when no whole answer came in time
        QByteArray body;
    };

    LoopbackHttp(quint16 port, std::chrono::milliseconds patience);

    // target is the path with its query, already encoded for a request line.
    Answer exchange(const QByteArray &method, const QByteArray &target, const QByteArray &body,
                    const QByteArray &token = {});

private:
    bool connectIfClosed();
    // Runs the event loop until done() holds or the patience runs out.
    template<class Done>
    bool waitUntil(Done done);
    // The answer at the front of what was received, once it is whole.
    bool takeWholeAnswer(Answer *answer);

    quint16 port;
    std::chrono::milliseconds patience;
    QTcpSocket socket;
    QByteArray received;
};
