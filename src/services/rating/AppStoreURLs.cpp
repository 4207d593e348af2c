#include "AppStoreURLs.h"

#include "RatingLog.h"
#include "SettingsStore.h"
#include "ZolvaneKeys.h"

#include <QRegularExpression>

namespace {

// A host name or address with an optional port: nothing in it can add a
// user, a path or a query to the address it goes into.
QString hostFromSetting(const SettingsStore &store, const QString &key, const QString &fallback)
{
    static const QRegularExpression hostAndPort(QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?$)"));
    const QString host = store.stringForKey(key).value_or(fallback);
    if (hostAndPort.match(host).hasMatch())
        return host;
    qCWarning(lcRating, "The setting %s is \"%s\", which is no host name; the store is not reached",
              qUtf8Printable(key), qUtf8Printable(host));
    return {};
}

} // namespace

QString AppStoreURLs::lookupHost(const SettingsStore &store)
{
    return hostFromSetting(store, ZolvaneKeys::lookupHost, ZolvaneKeys::defaultLookupHost);
}

QString AppStoreURLs::ratingsHost(const SettingsStore &store)
{
    return hostFromSetting(store, ZolvaneKeys::ratingsHost, ZolvaneKeys::defaultRatingsHost);
}

float AppStoreURLs::systemVersion(const SettingsStore &store)
{
    // Read as a number from its start, as "7.0.4" is 7.0.
    static const QRegularExpression leadingNumber(QStringLiteral(R"(^\s*(\d+(\.\d+)?))"));
    const QString text = store.stringForKey(ZolvaneKeys::systemVersion).value_or(ZolvaneKeys::defaultSystemVersion);
    if (const QRegularExpressionMatch number = leadingNumber.match(text); number.hasMatch())
        return number.captured(1).toFloat();
    qCWarning(lcRating, "The setting %s is \"%s\", which is no version number; %s is assumed",
              qUtf8Printable(ZolvaneKeys::systemVersion), qUtf8Printable(text),
              qUtf8Printable(ZolvaneKeys::defaultSystemVersion));
    return ZolvaneKeys::defaultSystemVersion.toFloat();
}

QUrl AppStoreURLs::lookupURL(const QString &host, const QString &country, quint64 appStoreID, const QString &bundleID)
{
    if (host.isEmpty())
        return {};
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
    if (systemVersion >= 7.0f && systemVersion < 7.1f)
        return QUrl(QStringLiteral("itms-apps://%1/app/id%2").arg(host, id));
    return QUrl(QStringLiteral("itms-apps://%1/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
                               "?type=Purple+Software&id=%2")
                    .arg(host, id));
}
