#pragma once

#include <QString>

// A display name as players type it: 1 to 32 characters of letters (with
// their accents), digits, spaces and a few marks (- _ . '), nothing
// invisible or in control of the text.
class PlayerName
{
public:
    static constexpr int longest = 32;

    // The name as it is shown, its spaces collapsed and trimmed; the problem
    // in words when the name is refused.
    static QString checked(const QString &typed, QString *problem);
    // The name as it is compared: names that differ only in case or in how
    // their letters are composed are one name.
    static QString key(const QString &name);
};
