#pragma once

#include <QString>
#include <QUrl>

class SettingsStore;

// The store's addresses: its lookup service and the game's ratings page, on
// the hosts the game is configured with.
class AppStoreURLs
{
public:
    // The system version that the ratings page's address depends on.
    static float systemVersion(const SettingsStore &store);

    // Plain HTTP: by store id when it is known, else by bundle id. Empty
    // without a host.
    static QUrl lookupURL(const QString &host, const QString &country, quint64 appStoreID, const QString &bundleID);
    // The reviews page, except on systems from 7.0 to before 7.1, which
    // only open the application's page. Empty without a host.
    static QUrl ratingsURL(const QString &host, float systemVersion, quint64 appStoreID);
    // The same page for a web browser: an address in the store's own scheme
    // with https in its place; none for any other address.
    static QUrl webForm(const QUrl &storeURL);
};
