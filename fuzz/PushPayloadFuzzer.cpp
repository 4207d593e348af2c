// Notification payloads as anyone who reaches the game's push channel could
// send them: checked as the channel checks them, then handled as the game
// handles a delivered notification, with the store address the game ships.
// Whatever the payload, the link the game keeps is the store's web page of
// one app id.

#include "Bundle.h"
#include "FuzzProcess.h"
#include "PushPayload.h"
#include "RemoteNotifications.h"
#include "Requirement.h"
#include "ServiceSettings.h"
#include "UrlOpener.h"

#include <QUrl>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

QString shippedStoreWebHost()
{
    const ServiceSettings shipped(Bundle::shipped().pathForResource(QStringLiteral("services"), QStringLiteral("ini")),
                                  QString());
    const std::optional<QUrl> webHost = shipped.webAddress(QStringLiteral("Store"), QStringLiteral("webHost"));
    requireThat(webHost.has_value(), "the game ships a store web address");
    return webHost->toString();
}

int depthOf(const QVariant &value)
{
    int inner = 0;
    if (value.typeId() == QMetaType::QVariantMap) {
        for (const QVariant &entry : value.toMap())
            inner = std::max(inner, depthOf(entry));
        return inner + 1;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : value.toList())
            inner = std::max(inner, depthOf(entry));
        return inner + 1;
    }
    return 0;
}

bool isAppId(const QString &text)
{
    return !text.isEmpty() && text.size() <= 20
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Every value anywhere in the payload is tried as an app id, not only "u".
void checkAppIds(const QVariant &value)
{
    if (const std::optional<QString> id = RemoteNotifications::appIdText(value))
        requireThat(isAppId(*id), "an app id is a short run of decimal digits");
    if (value.typeId() == QMetaType::QVariantMap) {
        for (const QVariant &entry : value.toMap())
            checkAppIds(entry);
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : value.toList())
            checkAppIds(entry);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    // The handler offers an app with an alert, a widget; with no game
    // window open the alert is dropped.
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Widgets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString storeWebHost = shippedStoreWebHost();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    const PushPayload::Parsed parsed = PushPayload::parse(bytes);
    requireThat(parsed.payload.has_value() == parsed.reason.isEmpty(),
                "a payload is dropped exactly when a reason says why");
    if (!parsed.payload)
        return 0;
    requireThat(bytes.size() <= PushPayload::maxSize, "no payload over the size limit is taken");
    requireThat(depthOf(*parsed.payload) <= PushPayload::maxDepth, "no payload nested over the limit is taken");
    checkAppIds(*parsed.payload);

    RemoteNotifications notifications(storeWebHost);
    notifications.applicationDidReceiveRemoteNotification(*parsed.payload);
    const QString link = notifications.theLink();
    if (link.isNull())
        return 0;
    const QString appPages = storeWebHost + QStringLiteral("/app/id");
    requireThat(link.startsWith(appPages) && isAppId(link.mid(appPages.size())),
                "a pushed link is the store's page of one app id");
    const QUrl url(link, QUrl::StrictMode);
    requireThat(UrlOpener::isWebAddress(url) && url.host() == QUrl(storeWebHost).host() && !url.hasQuery()
                    && !url.hasFragment() && url.userInfo().isEmpty(),
                "a pushed link is a web link to the store's own host, and nothing more");
    return 0;
}
