#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// What the game does with a delivered notification: one that names a
// promoted app ("u") offers it with a New Goal alert whose "Yes!" opens that
// app's store page. Only the latest such link is kept.
class RemoteNotifications : public QObject
{
    Q_OBJECT
public:
    // storeWebHost is the store's secure web address, such as
    // "https://itunes.apple.com"; app pages lie under its "/app/id".
    explicit RemoteNotifications(QString storeWebHost, QObject *parent = nullptr);

    // The app id a "u" value names, as text: an integer number or a string
    // of digits; none for anything else, which could change where the link
    // leads.
    static std::optional<QString> appIdText(const QVariant &u);

    // On the main thread, for a notification delivered while the game runs
    // or one it was launched from.
    void applicationDidReceiveRemoteNotification(const QVariantMap &payload);
    // The store link of the latest notification that named an app; null
    // before the first.
    QString theLink() const { return link; }
    // Opens theLink in the desktop's browser, when it is a web link.
    void openLink();

private:
    QString storeHost;
    QString link;
};
