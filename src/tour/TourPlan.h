#pragma once

#include <QList>
#include <QStringList>

// How the tour answers the blanks of one story, and in which order: typed,
// or with one of the two hints while the tour has it still to show and the
// balance, with the coins the story's other answers earn, pays for it.
class TourPlan
{
public:
    enum class Way { Typed, WholeWord, Letters };
    struct Step
    {
        int blank = 0; // from 1
        Way way = Way::Typed;
        bool operator==(const Step &) const = default;
    };

    // answers holds the story's answers, blank 1 first.
    static QList<Step> forStory(const QStringList &answers, qint32 balance, bool showWholeWord, bool showLetters);
};
