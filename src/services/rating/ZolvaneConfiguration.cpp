/*
 * Makes the default configuration for an application, with the store's country derived from the
 * system's territory; the two host names stay empty and must be set before the store can be
 * reached.
 */
#include "ZolvaneConfiguration.h"

#include <QLocale>

ZolvaneConfiguration ZolvaneConfiguration::forApplication(const QString &name, const QString &bundleID,
                                                          const QString &version)
{
    ZolvaneConfiguration configuration;
    configuration.applicationName = name;
    configuration.applicationBundleID = bundleID;
    configuration.applicationVersion = version;
    configuration.appStoreCountry = appStoreCountryForTerritory(QLocale::territoryToCode(QLocale::system().territory()));
    return configuration;
}

QString ZolvaneConfiguration::appStoreCountryForTerritory(const QString &code)
{
    // Tested first, since the two-letter rule below would turn "150" into "us". A code such as
    // "DE" comes back unchanged, in its own case.
    if (code == QLatin1String("150"))
        return QStringLiteral("eu");
    if (code.size() != 2 || !code.at(0).isLetter() || !code.at(1).isLetter())
        return QStringLiteral("us");
    return code;
}
