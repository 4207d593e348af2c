/*
 * Joins the device token, the payload channel and the badge for one profile. A payload from the
 * channel passes through noteArrival(), which stores its badge in the backend's installation, and
 * then goes to the game's handler. The token is read from its own file or made anew when that file
 * holds none that is valid.
 */
#include "NotificationSystem.h"

#include "PushBackend.h"
#include "PushLog.h"

#include <QDir>
#include <QRandomGenerator>

#include <limits>

namespace {

constexpr qsizetype tokenSize = 32;
const QString tokenKey = QStringLiteral("deviceToken");

} // namespace

NotificationSystem::NotificationSystem(const QString &profileDirectory, PushBackend &backend, QObject *parent)
    : QObject(parent)
    , profileDirectory(profileDirectory)
    , tokenFile(QDir(profileDirectory).filePath(fileNameInProfile()))
    , backend(backend)
    , channel(this)
{
}

QString NotificationSystem::fileNameInProfile()
{
    return QStringLiteral("push-device.json");
}

void NotificationSystem::registerForRemoteNotificationTypes(int types, TokenHandler didRegister)
{
    qCInfo(lcPush, "Registered for notifications of types %d", types);
    // The token is read or made right away; just the report is delayed. With this object as
    // context, the queued call is dropped if the object is destroyed first.
    const QByteArray token = deviceToken();
    QMetaObject::invokeMethod(
        this, [token, didRegister = std::move(didRegister)] { didRegister(token); }, Qt::QueuedConnection);
}

bool NotificationSystem::listen(PayloadHandler didReceive)
{
    return channel.listen(profileDirectory, [this, didReceive = std::move(didReceive)](const QVariantMap &payload) {
        // The badge is set before the handler runs, so the handler already sees the new count in
        // the installation.
        noteArrival(payload);
        didReceive(payload);
    });
}

void NotificationSystem::noteArrival(const QVariantMap &payload)
{
    // A payload without "aps", or with one that is no map, yields an empty map and so an invalid
    // value, which leaves the badge unchanged.
    const QVariant badge = payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("badge"));
    if (!badge.isValid())
        return;
    // The type is checked because toLongLong() would also convert a string such as "3" or round a
    // fraction. A count of 0 is accepted; 2147483648 is refused, as it does not fit an int.
    const bool isInteger = badge.typeId() == QMetaType::LongLong || badge.typeId() == QMetaType::Int;
    const qlonglong count = badge.toLongLong();
    if (!isInteger || count < 0 || count > std::numeric_limits<int>::max()) {
        qCWarning(lcPush, "A badge that is no count (%s) was ignored", badge.typeName());
        return;
    }
    backend.currentInstallation().setBadge(int(count));
    backend.saveEventually();
}

QByteArray NotificationSystem::deviceToken()
{
    if (const auto stored = tokenFile.read()) {
        const QByteArray hex = stored->value(tokenKey).toString().toLatin1();
        const QByteArray token = QByteArray::fromHex(hex);
        // fromHex() skips characters that are not hex digits, so size alone proves little.
        // Encoding the bytes again must give the same text: 64 lower-case digits for 32 bytes.
        if (token.size() == tokenSize && token.toHex() == hex)
            return token;
        tokenFile.setAside(QStringLiteral("it holds no device token"));
    }
    QByteArray token(tokenSize, '\0');
    QRandomGenerator::system()->generate(token.begin(), token.end());
    // The result is not checked: if the write fails, this token is still returned, but the next
    // call finds none stored and makes another.
    tokenFile.write({{tokenKey, QString::fromLatin1(token.toHex())}});
    return token;
}
