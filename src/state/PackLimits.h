#pragma once

#include <QString>
#include <QVariantMap>

// How large a story pack and its stories may be. The shipped packs hold 22
// stories each, of at most 1,403 characters, 6 blanks and 30 characters
// without a place to break a line, in files of 34 KB; these bounds leave a
// wide margin over them. Beyond them a pack would hold up the first run and
// the pack list, and a story the story screen: laying out a line that cannot
// be broken takes time growing with the square of its length (a 1 MB word
// held the screen for a minute), and every blank and every letter of an
// answer becomes a widget.
class PackLimits
{
public:
    static constexpr qint64 maxFileBytes = 2 * 1024 * 1024;
    static constexpr qsizetype maxStories = 1000;
    static constexpr qsizetype maxTextLength = 20'000;
    static constexpr qsizetype maxBlanks = 100;
    // Of an answer, and of a stretch of a text with no place to break a line.
    static constexpr qsizetype maxWordLength = 100;

    // Why a story, a dictionary of strings, is too large to play, or empty
    // when it is not.
    static QString storyExcess(const QVariantMap &entries);
};
