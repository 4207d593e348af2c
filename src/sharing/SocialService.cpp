/*
 * Names the services and builds the web address that opens a service's share page with the text
 * and link filled in. The services differ in their page and in the names of their query items.
 */
#include "SocialService.h"

#include <QUrlQuery>

namespace {

// Encoded in full: a "+" left as it is would reach the service as a space.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString serviceName(SocialService service)
{
    switch (service) {
    case SocialService::Facebook:
        return QStringLiteral("Facebook");
    case SocialService::Twitter:
        return QStringLiteral("Twitter");
    }
    // The switch has no default, so a new service needs a case of its own here and in
    // sharePageURL().
    Q_UNREACHABLE();
    return {};
}

QUrl sharePageURL(SocialService service, const QString &text, const QUrl &link)
{
    // The link is encoded as a whole, so its own "?a=1&b=2" becomes "%3Fa%3D1%26b%3D2" and cannot
    // be split into items of the page's query.
    const QString linkText = encoded(link.toString(QUrl::FullyEncoded));
    QUrl page;
    QUrlQuery query;
    switch (service) {
    case SocialService::Facebook:
        page = QUrl(QStringLiteral("https://www.facebook.com/sharer/sharer.php"));
        query.addQueryItem(QStringLiteral("u"), linkText);
        query.addQueryItem(QStringLiteral("quote"), encoded(text));
        break;
    case SocialService::Twitter:
        page = QUrl(QStringLiteral("https://twitter.com/intent/tweet"));
        query.addQueryItem(QStringLiteral("text"), encoded(text));
        query.addQueryItem(QStringLiteral("url"), linkText);
        break;
    }
    page.setQuery(query);
    return page;
}
