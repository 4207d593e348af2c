#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

// Words spelled one way in American English and another in British English,
// so that a blank on either can be caught before a player types the other.
class SpellingPairs
{
public:
    struct Pair
    {
        QString american;
        QString british;
    };

    // One pair to a line, "american british", with "exact" as a third word
    // when the pair takes no endings; blank lines and lines starting with
    // '#' are skipped. A malformed line is logged and left out.
    static SpellingPairs read(QIODevice &lines);
    // The list the game ships; empty, and logged, when it cannot be read.
    static SpellingPairs shipped();

    // The pair word is spelled from, as it stands or with a common ending
    // (colors, realized, neighborhood); none when it is spelled alike.
    std::optional<Pair> pairFor(const QString &word) const;
    // word in lower case as the pair's other spelling has it, with the same
    // ending (colors for colours, centred for centered, realising for
    // realizing); none when it is spelled alike.
    std::optional<QString> otherSpelling(const QString &word) const;

    qsizetype count() const { return pairs.size(); }

private:
    struct Entry
    {
        qsizetype pair;
        bool takesEndings;
    };
    // The spelling of a pair a word is made of, and the ending after it.
    struct Match
    {
        qsizetype pair;
        QString spelling;
        QString ending;
    };
    std::optional<Match> match(const QString &word) const;
    std::optional<Match> lookUp(const QString &spelling, const QString &ending) const;

    QList<Pair> pairs;
    QHash<QString, Entry> spellings; // either spelling, lower case
};
