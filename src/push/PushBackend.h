#pragma once

#include "JsonRecordFile.h"
#include "PushInstallation.h"

#include <QObject>
#include <QTimer>

// The push backend as the game sees it: this installation's record, kept in
// a file of the profile, saved in the background or eventually. It only
// keeps the record; payloads are the game's own business.
class PushBackend : public QObject
{
    Q_OBJECT
public:
    // Reads the record of the profile folder's installation, or starts a
    // fresh one (a damaged file is set aside first).
    explicit PushBackend(const QString &profileDirectory, QObject *parent = nullptr);
    // An eventual save still waiting gets its last chance here.
    ~PushBackend() override;

    static QString fileNameInProfile();

    // The record cannot be saved before this; neither value is ever logged.
    void setApplicationIdAndClientKey(const QString &applicationId, const QString &clientKey);
    bool hasCredentials() const { return !applicationId.isEmpty() && !clientKey.isEmpty(); }

    PushInstallation &currentInstallation() { return installation; }
    // Saves once the caller is back in the event loop; nobody learns how it went.
    void saveInBackground();
    // Saves when it next can: a save that fails is tried again later, and any
    // later save that succeeds stands for it.
    void saveEventually();
    bool isSavePending() const { return savePending; }
    void setRetryInterval(std::chrono::milliseconds interval) { retryTimer.setInterval(interval); }

    // On activation the badge goes back to 0; saved eventually, and only when
    // it was not 0 already. Returns whether a save was asked for.
    bool clearBadge();

Q_SIGNALS:
    // After each save that reached the file.
    void installationSaved();

private:
    bool save();
    void saveQueued();

    JsonRecordFile file;
    PushInstallation installation;
    QString applicationId;
    QString clientKey;
    QTimer retryTimer;
    bool savePending = false;
    bool credentialsMissingReported = false;
};
