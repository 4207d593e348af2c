#pragma once

#include <QStringList>

// Whole numbers from zero to one hundred as English words and as digits, so
// that a number written one way can be known in the other.
class NumberWords
{
public:
    // text, letter case aside, written the other way: "3" for "three",
    // "three" and back, "twenty-one" for "21"; none when it is no such
    // number.
    static QStringList otherForms(const QString &text);
};
