#pragma once

#include "SpellingPairs.h"

#include <QList>
#include <QString>
#include <QStringList>

// One thing a player would suffer in a pack, or might (a warning), said for
// its author.
struct PackProblem
{
    QString file;
    qsizetype story = -1; // the story index, or -1 for the whole file
    QString message;
};

// Reads a folder of story packs exactly as the game does and lists every
// problem: unreadable files and records, packs and stories beyond the pack
// limits, blanks and answers that do not pair up, answers that are not one
// plain word or not the marked text, and blanks broken by a line break.
// Answers with a rival a player could type instead are warnings.
class PackChecker
{
public:
    explicit PackChecker(SpellingPairs spellings) : spellings(std::move(spellings)) {}

    struct PackSummary
    {
        QString file;
        qsizetype stories = 0;
        qsizetype blanks = 0;
        QList<PackProblem> problems;
        QList<PackProblem> warnings;
    };
    struct Report
    {
        QString folder;
        QList<PackSummary> packs;
        QList<PackProblem> folderProblems;
        qsizetype problemCount() const;
        qsizetype warningCount() const;
    };

    Report checkFolder(const QString &folder) const;
    PackSummary checkFile(const QString &path) const;

private:
    SpellingPairs spellings;
};
