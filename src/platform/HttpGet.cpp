#include "HttpGet.h"

#include "LogText.h"
#include "PlatformLog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <mutex>

namespace {

constexpr qint64 readChunk = 64 * 1024;

} // namespace

class HttpGet::Private
{
public:
    QUrl url;
    std::chrono::milliseconds timeout;
    qint64 maxBodySize;

    // abort() comes from another thread: it reaches the reply through the
    // reply's own thread, and only while run() holds one.
    std::mutex mutex;
    bool aborted = false;
    QNetworkReply *reply = nullptr;
};

HttpGet::HttpGet(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodySize)
    : d(std::make_unique<Private>())
{
    d->url = url;
    d->timeout = timeout;
    d->maxBodySize = maxBodySize;
}

HttpGet::~HttpGet() = default;

void HttpGet::abort()
{
    const std::lock_guard lock(d->mutex);
    d->aborted = true;
    if (d->reply)
        QMetaObject::invokeMethod(d->reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

HttpGet::Response HttpGet::run()
{
    Response response;
    QNetworkAccessManager manager;
    QNetworkRequest request(d->url);
    request.setTransferTimeout(int(d->timeout.count()));
    bool tooLarge = false;

    std::unique_ptr<QNetworkReply> reply;
    {
        const std::lock_guard lock(d->mutex);
        if (d->aborted)
            return {0, {}, Failure::Aborted, QStringLiteral("The request was cancelled")};
        reply.reset(manager.get(request));
        d->reply = reply.get();
    }
    // Reading only as fast as the body is taken keeps a sender that never
    // stops from keeping the connection's thread busy after the abort.
    reply->setReadBufferSize(readChunk);

    const auto takeBody = [&] {
        if (tooLarge || !reply->isOpen())
            return;
        if (response.body.size() + reply->bytesAvailable() > d->maxBodySize) {
            tooLarge = true;
            qCWarning(lcPlatform, "The answer from %s is larger than %lld bytes; it was not read further",
                      qUtf8Printable(LogText::address(d->url)), d->maxBodySize);
            reply->abort();
            return;
        }
        response.body += reply->readAll();
    };
    QEventLoop loop;
    QObject::connect(reply.get(), &QIODevice::readyRead, &loop, takeBody);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    takeBody();

    bool aborted = false;
    {
        const std::lock_guard lock(d->mutex);
        d->reply = nullptr;
        aborted = d->aborted;
    }

    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (aborted) {
        response.failure = Failure::Aborted;
        response.errorString = QStringLiteral("The request was cancelled");
    } else if (tooLarge) {
        response.failure = Failure::TooLarge;
        response.errorString = QStringLiteral("The answer was larger than %1 bytes").arg(d->maxBodySize);
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        response.failure = Failure::Timeout;
        response.errorString = QStringLiteral("The request timed out");
    } else if (error != QNetworkReply::NoError && (response.status == 0 || error < QNetworkReply::ContentAccessDenied)) {
        // Connection and proxy errors break even an answer under way; the
        // others only echo an error status, which the caller reads itself.
        response.failure = Failure::Network;
        response.errorString = reply->errorString();
    }
    if (response.failure != Failure::None)
        response.body.clear();
    return response;
}
