/*
 * Fetches the store's record of the game on a worker queue and turns it into calls on the main
 * thread. A start copies the request to the queue, where run fetches the answer, has readRecord
 * judge it and hands back an error or a success; a newly found id is handed back earlier, from
 * inside readRecord. A lookup that ends with neither an error nor a known id hands back nothing at
 * the end, except in preview mode.
 */
#include "StoreLookup.h"

#include "HttpGet.h"
#include "LogText.h"
#include "RatingLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVersionNumber>

StoreLookup::StoreLookup(HandBacks handBacks, QObject *parent)
    : QObject(parent)
    , handBacks(std::move(handBacks))
    , queue(QStringLiteral("StoreLookup"))
{
}

// The queue aborts the request and waits only for the lookup to notice,
// never for the network.
StoreLookup::~StoreLookup() = default;

bool StoreLookup::isWaitingForMainThread() const
{
    return queue.isWaitingForMainThread();
}

void StoreLookup::start(const Request &request)
{
    if (running)
        return;
    // Set here and not on the queue, so that a second start right after this one is already turned
    // away. It is cleared only after run returns, so a start made from inside a hand-back does
    // nothing.
    running = true;
    queue.async([this, request] {
        run(request);
        running = false;
    });
}

bool StoreLookup::handBack(std::function<void()> call)
{
    return queue.handBackAndWait(std::move(call));
}

void StoreLookup::run(const Request &request)
{
    std::optional<ZolvaneError> error;
    // Begins as the id the caller knew; readRecord may fill it in, and the end of this method
    // judges success by it.
    quint64 appStoreID = request.appStoreID;
    if (!request.url.isValid()) {
        error = ZolvaneError{ZolvaneError::requestDomain, 0, QStringLiteral("The store's lookup service has no address")};
    } else {
        if (request.verboseLogging)
            qCInfo(lcRating, "Zolvane is checking %s to retrieve the App Store details...",
                   qUtf8Printable(LogText::address(request.url)));
        HttpGet get(request.url, timeout, maxBodySize);
        const HttpGet::Response response = queue.fetch(get);
        // The fetch may have ended because this object is being destroyed; nothing is reported
        // then.
        if (queue.isCancelled())
            return;
        // The order decides what is reported: a 404 gives an error with its status even if the
        // response also carries a failure. An empty answer with status 200 and no failure is no
        // error, so with a known id it ends as a success.
        if (!response.body.isEmpty() && response.status == 200)
            error = readRecord(response.body, request, appStoreID, [this](quint64 trackId) {
                return handBack([this, trackId] { handBacks.setAppStoreIDOnMainThread(trackId); });
            });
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

// Each check relies on the ones before it: valid JSON, a record, the right bundle id, then the
// store id and the version. So an id is never learnt from another application's record.
std::optional<ZolvaneError> StoreLookup::readRecord(const QByteArray &body, const Request &request,
                                                    quint64 &appStoreID,
                                                    const std::function<bool(quint64)> &learnAppStoreID)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return ZolvaneError{ZolvaneError::jsonDomain, int(parseError.error),
                            QStringLiteral("The store's answer is not JSON: %1 at byte %2")
                                .arg(parseError.errorString())
                                .arg(parseError.offset)};

    const QJsonArray results = document.object().value(QLatin1String("results")).toArray();
    // Qt reads a missing or mistyped member as an empty value, so the bodies [] and {"results": 5}
    // and an empty list all give an empty record, which is treated as not found below.
    const QJsonObject record = results.isEmpty() ? QJsonObject() : results.last().toObject();
    const QJsonValue bundleId = record.value(QLatin1String("bundleId"));

    if (!bundleId.isString()) {
        // An id learnt in this run means that the store had the record a while ago, so its absence
        // is an error. With a remembered id it is not, and run still reports success.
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
                   qUtf8Printable(request.applicationBundleID), qUtf8Printable(LogText::untrusted(bundleId.toString())),
                   appStoreID);
        return ZolvaneError{ZolvaneError::domain, ZolvaneError::BundleIdDoesNotMatchAppStore,
                            QStringLiteral("Application bundle ID does not match expected value of %1")
                                .arg(bundleId.toString())};
    }

    if (appStoreID == 0) {
        // toInteger gives 0 for a missing value, a string or a fraction, so one test rejects these
        // along with negative ids.
        const qint64 trackId = record.value(QLatin1String("trackId")).toInteger();
        if (trackId > 0) {
            // Offered before the version check, so the id is kept even when an outdated version
            // ends the lookup in an error. On false, appStoreID stays 0.
            if (!learnAppStoreID(quint64(trackId)))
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
        // Compared number by number, so 1.10 is newer than 1.9. A record without a version gives
        // an empty number, which is not newer than the installed one, and passes.
        if (QVersionNumber::fromString(storeVersion) > QVersionNumber::fromString(request.applicationVersion)) {
            if (request.verboseLogging)
                qCInfo(lcRating, "Zolvane found that the installed application version (%s) is not the latest "
                                 "version on the App Store, which is %s",
                       qUtf8Printable(request.applicationVersion), qUtf8Printable(LogText::untrusted(storeVersion)));
            return ZolvaneError{ZolvaneError::domain, ZolvaneError::ApplicationIsNotLatestVersion,
                                QStringLiteral("Installed app is not the latest version available")};
        }
    }
    return std::nullopt;
}
