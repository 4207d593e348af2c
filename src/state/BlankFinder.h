#pragma once

#include <QList>
#include <QString>

// Where a blank stands in a text, in UTF-16 code units, backticks included.
struct BlankRange
{
    qsizetype location = 0;
    qsizetype length = 0;
    bool operator==(const BlankRange &) const = default;
};

// Finds the blanks of a story text: a backtick, one or more characters that
// are not line terminators, and the nearest following backtick.
class BlankFinder
{
public:
    static QList<BlankRange> findBlanks(const QString &text);
};
