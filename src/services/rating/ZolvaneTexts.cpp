#include "ZolvaneTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString tableFile = QStringLiteral("Localizable.strings");

// The star the phone's emoji font draws for this private-use character.
constexpr char16_t star = 0xE335;

QString named(QString text, const QString &applicationName)
{
    return text.replace(QLatin1String("%@"), applicationName);
}

} // namespace

ZolvaneTexts::ZolvaneTexts(const Bundle &mainBundle, bool useAllAvailableLanguages,
                           const QStringList &preferredLanguages)
    : mainBundle(mainBundle)
    , useAllAvailableLanguages(useAllAvailableLanguages)
    , preferredLanguages(preferredLanguages)
{
}

void ZolvaneTexts::chooseTables()
{
    const QString mainTablePath = mainBundle.pathForResource(QStringLiteral("Localizable"), QStringLiteral("strings"));
    if (!mainTablePath.isEmpty())
        mainTable = StringsTable::fromFile(mainTablePath);

    const QString componentBundle = mainBundle.pathForDirectory(QStringLiteral("Zolvane"), QStringLiteral("bundle"));
    if (componentBundle.isEmpty()) {
        componentTable = mainTable;
        return;
    }
    QDir folder(componentBundle);
    if (useAllAvailableLanguages) {
        const QStringList localizations =
            folder.entryList({QStringLiteral("*.lproj")}, QDir::Dirs).replaceInStrings(QStringLiteral(".lproj"), QString());
        QString language = preferredLanguages.value(0, QStringLiteral("en"));
        if (!localizations.contains(language))
            language = language.section(u'-', 0, 0);
        if (localizations.contains(language))
            folder.cd(language + QStringLiteral(".lproj"));
    }
    const QString path = folder.filePath(tableFile);
    componentTable = QFileInfo::exists(path) ? StringsTable::fromFile(path) : StringsTable();
}

QString ZolvaneTexts::localizedStringForKeyWithDefault(const QString &key, const QString &defaultText)
{
    if (!componentTable)
        chooseTables();
    return mainTable.value(key, componentTable->value(key, defaultText));
}

QString ZolvaneTexts::messageTitle(const QString &applicationName)
{
    return named(localizedStringForKeyWithDefault(QStringLiteral("ZolvaneMessageTitle"), QStringLiteral("Rate %@")),
                 applicationName);
}

QString ZolvaneTexts::message(const QString &applicationName)
{
    return named(localizedStringForKeyWithDefault(defaultMessage(), defaultMessage()), applicationName);
}

QString ZolvaneTexts::cancelButtonLabel()
{
    return localizedStringForKeyWithDefault(QStringLiteral("ZolvaneCancelButton"), QStringLiteral("No, Thanks"));
}

QString ZolvaneTexts::rateButtonLabel()
{
    return localizedStringForKeyWithDefault(QStringLiteral("ZolvaneRateButton"), QStringLiteral("Rate It Now"));
}

QString ZolvaneTexts::remindButtonLabel()
{
    return localizedStringForKeyWithDefault(QStringLiteral("ZolvaneRemindButton"), QStringLiteral("Remind Me Later"));
}

QString ZolvaneTexts::defaultMessage()
{
    QString stars = QStringLiteral("\r ");
    for (int i = 0; i < 5; ++i)
        stars += QChar(star) + QLatin1Char(' ');
    stars += QStringLiteral("\r \r ");
    return stars + QStringLiteral("Give %@ a rating and GET 20 BONUS COINS!")
           + QStringLiteral(" \r \r ")
           + QStringLiteral("We feel very thankful for the App Store reviews, so we have answered some requests "
                            "and added more ways to get coins!")
           + QStringLiteral(" \r \r ")
           + QStringLiteral("If you haven't done it yet, go write a nice review and let us know what kinds of "
                            "stories you'd like to read about... we'll pick the best ones!");
}
