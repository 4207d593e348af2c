/*
 * Holds the installation record in memory and writes it to the profile when asked. Both kinds of
 * request are queued and end in save(), but an eventual one also sets savePending, which stays set
 * until a save succeeds and keeps the retry timer going. Saving needs the credentials first,
 * though setting them starts no save by itself.
 */
#include "PushBackend.h"

#include "PushLog.h"

#include <QDir>

using namespace std::chrono_literals;

PushBackend::PushBackend(const QString &profileDirectory, QObject *parent)
    : QObject(parent)
    , file(QDir(profileDirectory).filePath(fileNameInProfile()))
    , installation(PushInstallation::fresh())
{
    if (const auto stored = file.read()) {
        if (const auto record = PushInstallation::fromJson(*stored))
            installation = *record;
        else
            file.setAside(QStringLiteral("it holds no installation record"));
    }
    // Single shot, because saveQueued() starts it again after a failure.
    retryTimer.setSingleShot(true);
    retryTimer.setInterval(30s);
    connect(&retryTimer, &QTimer::timeout, this, &PushBackend::saveQueued);
}

PushBackend::~PushBackend()
{
    // Called directly, since a queued call to this object would no longer be delivered.
    if (savePending)
        save();
}

QString PushBackend::fileNameInProfile()
{
    return QStringLiteral("push-installation.json");
}

void PushBackend::setApplicationIdAndClientKey(const QString &applicationId, const QString &clientKey)
{
    this->applicationId = applicationId;
    this->clientKey = clientKey;
}

void PushBackend::saveInBackground()
{
    // savePending is left alone, so a failure here is not tried again.
    QMetaObject::invokeMethod(this, &PushBackend::save, Qt::QueuedConnection);
}

void PushBackend::saveEventually()
{
    savePending = true;
    // Several requests in one turn of the event loop cost one write: the first queued call clears
    // savePending and the others find nothing to do.
    QMetaObject::invokeMethod(this, &PushBackend::saveQueued, Qt::QueuedConnection);
}

bool PushBackend::clearBadge()
{
    if (installation.badge() == 0)
        return false;
    installation.setBadge(0);
    saveEventually();
    return true;
}

void PushBackend::saveQueued()
{
    // A timer already running is left alone, since restarting it on each failed request could put
    // the retry off again and again.
    if (savePending && !save() && !retryTimer.isActive())
        retryTimer.start();
}

bool PushBackend::save()
{
    if (!hasCredentials()) {
        if (!credentialsMissingReported)
            qCWarning(lcPush, "The installation record is not saved until the push backend has its credentials");
        // Retries come back here while the credentials are missing; the flag keeps the warning to
        // one.
        credentialsMissingReported = true;
        return false;
    }
    if (!file.write(installation.toJson()))
        return false;
    // Reached only after a successful write, so a background save also settles a waiting eventual
    // one and stops its retry.
    savePending = false;
    retryTimer.stop();
    Q_EMIT installationSaved();
    return true;
}
