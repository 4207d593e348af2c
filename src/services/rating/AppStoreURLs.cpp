/*
 * Builds the addresses of the store from the configured hosts and a store id, and keeps no state
 * between calls. The result of systemVersion is passed to ratingsURL, where it picks one of two
 * page forms; webForm then turns that address into one a browser can open. What cannot be built
 * comes back as an empty QUrl, so callers test for that.
 */
#include "AppStoreURLs.h"

#include "LogText.h"
#include "RatingLog.h"
#include "SettingsStore.h"
#include "ZolvaneKeys.h"

#include <QRegularExpression>

float AppStoreURLs::systemVersion(const SettingsStore &store)
{
    // Read as a number from its start, as "7.0.4" is 7.0.
    static const QRegularExpression leadingNumber(QStringLiteral(R"(^\s*(\d+(\.\d+)?))"));
    // A missing setting takes the default silently; only text that does not start with a number is
    // logged.
    const QString text = store.stringForKey(ZolvaneKeys::systemVersion).value_or(ZolvaneKeys::defaultSystemVersion);
    if (const QRegularExpressionMatch number = leadingNumber.match(text); number.hasMatch())
        return number.captured(1).toFloat();
    qCWarning(lcRating, "The setting %s is \"%s\", which is no version number; %s is assumed",
              qUtf8Printable(ZolvaneKeys::systemVersion), qUtf8Printable(LogText::untrusted(text)),
              qUtf8Printable(ZolvaneKeys::defaultSystemVersion));
    return ZolvaneKeys::defaultSystemVersion.toFloat();
}

QUrl AppStoreURLs::lookupURL(const QString &host, const QString &country, quint64 appStoreID, const QString &bundleID)
{
    if (host.isEmpty())
        return {};
    // The host is joined in before parsing because it may carry a port, which setHost would not
    // accept.
    QUrl url(QStringLiteral("http://") + host);
    url.setPath(QLatin1Char('/') + country + QStringLiteral("/lookup"));
    // Every byte of the bundle id outside the unreserved set is encoded, so
    // it stays one value of one parameter.
    url.setQuery(appStoreID != 0 ? QStringLiteral("id=") + QString::number(appStoreID)
                                 : QStringLiteral("bundleId=") + QString::fromLatin1(QUrl::toPercentEncoding(bundleID)));
    return url;
}

QUrl AppStoreURLs::ratingsURL(const QString &host, float systemVersion, quint64 appStoreID)
{
    if (host.isEmpty())
        return {};
    const QString id = QString::number(appStoreID);
    // "7.0.4" was read as 7.0 and falls in this range, while "7.1.2" was read as 7.1 and takes the
    // reviews page below.
    if (systemVersion >= 7.0f && systemVersion < 7.1f)
        return QUrl(QStringLiteral("itms-apps://%1/app/id%2").arg(host, id));
    return QUrl(QStringLiteral("itms-apps://%1/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
                               "?type=Purple+Software&id=%2")
                    .arg(host, id));
}

QUrl AppStoreURLs::webForm(const QUrl &storeURL)
{
    if (storeURL.scheme() != QLatin1String("itms-apps"))
        return {};
    QUrl web = storeURL;
    web.setScheme(QStringLiteral("https"));
    return web;
}
