#include "StoreLookup.h"

#include "HttpGet.h"
#include "RatingLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QVersionNumber>

#include <condition_variable>
#include <mutex>

// Between the lookup's thread and the main thread. A hand-back holds on to
// it, so that it stays valid even if what it calls destroys the lookup.
struct StoreLookup::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    bool cancelled = false;
    bool waiting = false;
    bool handedBack = false;
    HttpGet *get = nullptr;
};

StoreLookup::StoreLookup(HandBacks handBacks, QObject *parent)
    : QObject(parent)
    , handBacks(std::move(handBacks))
    , shared(std::make_shared<Shared>())
{
}

StoreLookup::~StoreLookup()
{
    {
        const std::lock_guard lock(shared->mutex);
        shared->cancelled = true;
        if (shared->get)
            shared->get->abort();
    }
    shared->wake.notify_all();
    // The lookup has been told to stop waiting for anything: this waits for
    // it to notice, never for the network.
    if (thread)
        thread->wait();
}

bool StoreLookup::isWaitingForMainThread() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->waiting;
}

void StoreLookup::start(const Request &request)
{
    if (running)
        return;
    // The last lookup has done its work; this only waits for its thread to end.
    if (thread)
        thread->wait();
    running = true;
    thread.reset(QThread::create([this, request] {
        run(request);
        running = false;
    }));
    thread->setObjectName(QStringLiteral("StoreLookup"));
    thread->start();
}

bool StoreLookup::handBack(std::function<void()> call)
{
    const std::shared_ptr<Shared> state = shared;
    std::unique_lock lock(state->mutex);
    if (state->cancelled)
        return false;
    state->waiting = true;
    state->handedBack = false;
    QMetaObject::invokeMethod(
        this,
        [state, call = std::move(call)] {
            call();
            {
                const std::lock_guard done(state->mutex);
                state->handedBack = true;
            }
            state->wake.notify_all();
        },
        Qt::QueuedConnection);
    state->wake.wait(lock, [&] { return state->handedBack || state->cancelled; });
    state->waiting = false;
    return state->handedBack;
}

void StoreLookup::run(const Request &request)
{
    std::optional<ZolvaneError> error;
    quint64 appStoreID = request.appStoreID;
    if (!request.url.isValid()) {
        error = ZolvaneError{ZolvaneError::requestDomain, 0, QStringLiteral("The store's lookup service has no address")};
    } else {
        if (request.verboseLogging)
            qCInfo(lcRating, "Zolvane is checking %s to retrieve the App Store details...",
                   qUtf8Printable(request.url.toString()));
        HttpGet get(request.url, timeout, maxBodySize);
        {
            const std::lock_guard lock(shared->mutex);
            if (shared->cancelled)
                return;
            shared->get = &get;
        }
        const HttpGet::Response response = get.run();
        {
            const std::lock_guard lock(shared->mutex);
            shared->get = nullptr;
            if (shared->cancelled)
                return;
        }
        if (!response.body.isEmpty() && response.status == 200)
            error = readRecord(response.body, request, appStoreID);
        else if (response.status >= 400)
            error = ZolvaneError{ZolvaneError::httpDomain, response.status,
                                 QStringLiteral("The server returned a %1 error").arg(response.status)};
        else if (response.failure != HttpGet::Failure::None)
            error = ZolvaneError{ZolvaneError::requestDomain, int(response.failure), response.errorString};
    }

    if (error)
        handBack([this, error = *error] { handBacks.connectionError(error); });
    else if (appStoreID != 0 || request.previewMode)
        handBack([this] { handBacks.connectionSucceeded(); });
}

std::optional<ZolvaneError> StoreLookup::readRecord(const QByteArray &body, const Request &request,
                                                    quint64 &appStoreID)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return ZolvaneError{ZolvaneError::jsonDomain, int(parseError.error),
                            QStringLiteral("The store's answer is not JSON: %1 at byte %2")
                                .arg(parseError.errorString())
                                .arg(parseError.offset)};

    const QJsonArray results = document.object().value(QLatin1String("results")).toArray();
    const QJsonObject record = results.isEmpty() ? QJsonObject() : results.last().toObject();
    const QJsonValue bundleId = record.value(QLatin1String("bundleId"));

    if (!bundleId.isString()) {
        if (request.appStoreIDLearntInThisRun) {
            if (request.verboseLogging)
                qCInfo(lcRating, "Zolvane could not find this application on iTunes. If your app is not intended "
                                 "for App Store release then you must specify a custom ratingsURL. If this is the "
                                 "first release of your application then it's not a problem that it cannot be "
                                 "found on the store yet");
            if (!request.previewMode)
                return ZolvaneError{ZolvaneError::domain, ZolvaneError::ApplicationNotFoundOnAppStore,
                                    QStringLiteral("The application could not be found on the App Store.")};
        } else if (request.verboseLogging) {
            qCInfo(lcRating, "Zolvane could not find your app on iTunes. If your app is not yet on the store or is "
                             "not intended for App Store release then don't worry about this");
        }
        return std::nullopt;
    }

    if (bundleId.toString() != request.applicationBundleID) {
        if (request.verboseLogging)
            qCInfo(lcRating, "Zolvane found that the application bundle ID (%s) does not match the bundle ID of the "
                             "app found on iTunes (%s) with the specified App Store ID (%llu)",
                   qUtf8Printable(request.applicationBundleID), qUtf8Printable(bundleId.toString()), appStoreID);
        return ZolvaneError{ZolvaneError::domain, ZolvaneError::BundleIdDoesNotMatchAppStore,
                            QStringLiteral("Application bundle ID does not match expected value of %1")
                                .arg(bundleId.toString())};
    }

    if (appStoreID == 0) {
        const qint64 trackId = record.value(QLatin1String("trackId")).toInteger();
        if (trackId > 0) {
            if (!handBack([this, trackId] { handBacks.setAppStoreIDOnMainThread(quint64(trackId)); }))
                return std::nullopt;
            appStoreID = quint64(trackId);
            if (request.verboseLogging)
                qCInfo(lcRating, "Zolvane found the app on iTunes. The App Store ID is %llu", appStoreID);
        } else {
            qCWarning(lcRating, "The store's record of the game has no usable trackId");
        }
    }

    if (request.onlyPromptIfLatestVersion && !request.previewMode) {
        const QString storeVersion = record.value(QLatin1String("version")).toString();
        if (QVersionNumber::fromString(storeVersion) > QVersionNumber::fromString(request.applicationVersion)) {
            if (request.verboseLogging)
                qCInfo(lcRating, "Zolvane found that the installed application version (%s) is not the latest "
                                 "version on the App Store, which is %s",
                       qUtf8Printable(request.applicationVersion), qUtf8Printable(storeVersion));
            return ZolvaneError{ZolvaneError::domain, ZolvaneError::ApplicationIsNotLatestVersion,
                                QStringLiteral("Installed app is not the latest version available")};
        }
    }
    return std::nullopt;
}
