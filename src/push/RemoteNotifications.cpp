#include "RemoteNotifications.h"

#include "AlertView.h"
#include "LogText.h"
#include "NewGoalAlert.h"
#include "PushLog.h"
#include "UrlOpener.h"

#include <QUrl>

#include <cmath>

namespace {

// Beyond this a double no longer holds every integer exactly.
constexpr double largestExactInteger = 9007199254740992.0;
// Longer than any store id; a longer run of digits is not one.
constexpr qsizetype maxIdLength = 20;

bool isDigits(const QString &text)
{
    return !text.isEmpty() && text.size() <= maxIdLength
           && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

RemoteNotifications::RemoteNotifications(QString storeWebHost, QObject *parent)
    : QObject(parent)
    , storeHost(std::move(storeWebHost))
{
}

std::optional<QString> RemoteNotifications::appIdText(const QVariant &u)
{
    switch (u.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const QString text = u.toString();
        return isDigits(text) ? std::optional(text) : std::nullopt;
    }
    case QMetaType::Double: {
        // A JSON number written with a fraction or an exponent ("1.5e3") still
        // names an app when its value is a whole number.
        const double number = u.toDouble();
        if (!std::isfinite(number) || number < 0 || number > largestExactInteger || std::trunc(number) != number)
            return std::nullopt;
        return QString::number(qint64(number));
    }
    case QMetaType::QString: {
        const QString text = u.toString();
        return isDigits(text) ? std::optional(text) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void RemoteNotifications::applicationDidReceiveRemoteNotification(const QVariantMap &payload)
{
    qCInfo(lcPush, "A remote notification arrived");
    const QVariant aps = payload.value(QStringLiteral("aps"));
    if (aps.typeId() == QMetaType::QVariantMap) {
        const QVariant alert = aps.toMap().value(QStringLiteral("alert"));
        if (alert.typeId() == QMetaType::QString)
            qCInfo(lcPush, "It has an alert: %s", qUtf8Printable(LogText::untrusted(alert.toString())));
        else if (alert.isValid())
            qCInfo(lcPush, "It has an alert that is no text (%s)", alert.typeName());
    } else if (aps.isValid()) {
        qCInfo(lcPush, "Its \"aps\" is no dictionary (%s); it is left alone", aps.typeName());
    }

    if (!payload.contains(QStringLiteral("u")))
        return;
    const QVariant u = payload.value(QStringLiteral("u"));
    qCInfo(lcPush, "It names an app to promote under \"u\"");
    const std::optional<QString> id = appIdText(u);
    if (!id) {
        qCWarning(lcPush, "Its \"u\" (%s %s) is no app id, so the notification is dropped", u.typeName(),
                  qUtf8Printable(LogText::untrusted(u.toString().left(maxIdLength))));
        return;
    }
    qCInfo(lcPush, "u = %s", qUtf8Printable(*id));
    link = storeHost + QStringLiteral("/app/id") + *id;
    AlertView::show(NewGoalAlert::make(this, QStringLiteral("Yes!"), [this] { openLink(); }));
}

void RemoteNotifications::openLink()
{
    const QUrl url(link, QUrl::StrictMode);
    if (link.isNull() || !url.isValid()) {
        qCInfo(lcPush, "No store link to open");
        return;
    }
    if (!UrlOpener::isWebAddress(url)) {
        qCWarning(lcPush, "The store link %s is no web link; it is not opened", qUtf8Printable(LogText::address(link)));
        return;
    }
    if (!UrlOpener::openURL(url))
        qCWarning(lcPush, "Nothing could open the store link %s", qUtf8Printable(LogText::address(link)));
}
