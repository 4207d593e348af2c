#pragma once

#include "Bundle.h"
#include "StringsTable.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rating prompt's texts, by key with English defaults: the prompt's own
// resource bundle ("Zolvane.bundle" in the game's bundle) may translate
// them into the player's language, and the game's own strings table
// overrides both.
class ZolvaneTexts
{
public:
    // preferredLanguages: the player's, most preferred first ("fr-CA").
    ZolvaneTexts(const Bundle &mainBundle, bool useAllAvailableLanguages, const QStringList &preferredLanguages);

    QString localizedStringForKeyWithDefault(const QString &key, const QString &defaultText);

    // The alert's texts, "%@" replaced by the application's name.
    QString messageTitle(const QString &applicationName);
    QString message(const QString &applicationName);
    QString cancelButtonLabel();
    QString rateButtonLabel();
    QString remindButtonLabel();

    // The message in English with "%@" for the name; it is its own key.
    static QString defaultMessage();

private:
    void chooseTables();

    Bundle mainBundle;
    bool useAllAvailableLanguages;
    QStringList preferredLanguages;
    // Chosen on first use and kept for the rest of the run.
    std::optional<StringsTable> componentTable;
    StringsTable mainTable;
};
