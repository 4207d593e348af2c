#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

// One HTTP GET for a worker thread: run() blocks that thread until the
// answer is in, the timeout passes, the body grows past its cap or another
// thread calls abort().
class HttpGet
{
public:
    enum class Failure {
        None,
        Network,  // no connection, or it broke before the answer was whole
        Timeout,  // nothing arrived for the whole timeout
        TooLarge, // the body grew past the cap; reading stopped there
        Aborted,  // abort() was called
    };

    struct Response
    {
        int status = 0; // 0 when no status line arrived
        QByteArray body;
        Failure failure = Failure::None;
        QString errorString; // why, when failure is not None
    };

    HttpGet(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodySize);
    ~HttpGet();
    HttpGet(const HttpGet &) = delete;
    HttpGet &operator=(const HttpGet &) = delete;

    // Sends the request and waits for its end, on the calling thread. An
    // answer with an error status is a response like any other, not a
    // failure.
    Response run();
    // From any thread: run() gives up as soon as it can, or at once when it
    // has not started yet.
    void abort();

private:
    class Private;
    std::unique_ptr<Private> d;
};
