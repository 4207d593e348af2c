#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One thing a player would suffer in a pack, said for its author.
struct PackProblem
{
    QString file;
    qsizetype story = -1; // the story index, or -1 for the whole file
    QString message;
};

// Reads a folder of story packs exactly as the game does and lists every
// problem: unreadable files and records, blanks and answers that do not pair
// up, answers that are not one plain word or not the marked text, and blanks
// broken by a line break.
class PackChecker
{
public:
    struct PackSummary
    {
        QString file;
        qsizetype stories = 0;
        qsizetype blanks = 0;
        QList<PackProblem> problems;
    };
    struct Report
    {
        QString folder;
        QList<PackSummary> packs;
        QList<PackProblem> folderProblems;
        qsizetype problemCount() const;
    };

    static Report checkFolder(const QString &folder);
    static PackSummary checkFile(const QString &path);
};
