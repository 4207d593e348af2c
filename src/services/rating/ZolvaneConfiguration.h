#pragma once

#include <QString>
#include <QUrl>

// How the rating prompt behaves: who the application is, where it is sold,
// the thresholds of its criteria and its switches. The values are the
// prompt's own defaults until the application changes them at start.
struct ZolvaneConfiguration
{
    QString applicationBundleID; // compared with the store's record
    QString applicationVersion;  // the version rated or declined
    QString applicationName;     // replaces "%@" in the texts
    QString appStoreCountry;     // path element of the lookup
    // The store's hosts, each a host name with an optional port; while one
    // is empty, that part of the store is never reached.
    QString lookupHost;
    QString ratingsHost;

    quint32 usesUntilPrompt = 0;
    quint32 eventsUntilPrompt = 5; // also the event count that checks the criteria
    float daysUntilPrompt = 0;
    float usesPerWeekForPrompt = 0;
    float remindPeriod = 4; // days after "Remind Me Later"
    bool promptAtLaunch = false;
    bool promptForNewVersionIfUserRated = false;
    bool onlyPromptIfLatestVersion = true;
    bool previewMode = false;
    bool verboseLogging = true;
    bool useAllAvailableLanguages = true;
    QUrl ratingsURL; // when empty, built from the store id

    // The defaults for an application, sold in the country of the system's
    // locale.
    static ZolvaneConfiguration forApplication(const QString &name, const QString &bundleID, const QString &version);
    // The store's country for a locale's territory code: "150" (Europe) is
    // "eu", and anything but two letters is "us".
    static QString appStoreCountryForTerritory(const QString &code);
};
