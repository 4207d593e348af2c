#pragma once

#include <QStringList>

// The forms a word may take as one thing or many, in lower case, to find
// where a story gives away or muddles a blank (slipper beside slippers).
// Guessed by English's usual rules and its common irregular nouns, so a
// form may be one no dictionary holds; it only matters when a story has it.
class PluralForms
{
public:
    // Every plural and singular form of word but word itself.
    static QStringList otherForms(const QString &word);
};
