#pragma once

#include <QByteArray>

#include <chrono>

// One keep-alive HTTP/1.1 connection to 127.0.0.1, on a plain blocking
// socket, as a load driver's thread holds it: no event loop, nothing shared
// with other threads, every wait bounded.
class BenchHttp
{
public:
    struct Answer
    {
        int status = 0; // 0 when the connection failed or no whole answer came
        QByteArray body;
    };

    BenchHttp(quint16 port, std::chrono::milliseconds patience);
    ~BenchHttp();
    BenchHttp(const BenchHttp &) = delete;
    BenchHttp &operator=(const BenchHttp &) = delete;

    bool isOpen() const { return socket >= 0; }
    // A connection that fails is closed, and opened again by the next call.
    Answer exchange(const QByteArray &method, const QByteArray &target, const QByteArray &body = {},
                    const QByteArray &token = {});

private:
    bool open();
    void close();
    bool sendAll(const QByteArray &bytes);
    // Reads until the bytes hold a whole answer, and takes it from them.
    bool receiveAnswer(Answer *answer);

    quint16 port;
    std::chrono::milliseconds patience;
    int socket = -1;
    QByteArray received;
};
