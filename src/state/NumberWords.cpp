/*
 * Turns a number from 0 to 100 from English words into digits and back with one table, built on
 * first use. Words are looked up directly, while digits are found by searching the table's values,
 * which can give more than one wording.
 */
#include "NumberWords.h"

#include <QHash>

namespace {

// Every way the numbers are written in words, each with its value.
QHash<QString, int> numbersByWord()
{
    static const char *const units[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char *const tens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    QHash<QString, int> numbers;
    for (int value = 0; value < 20; ++value)
        numbers.insert(QString::fromLatin1(units[value]), value);
    for (int ten = 0; ten < 8; ++ten) {
        const QString word = QString::fromLatin1(tens[ten]);
        // The tens start at twenty, so index 0 gives 20 and index 7 gives 90.
        const int value = (ten + 2) * 10;
        numbers.insert(word, value);
        for (int unit = 1; unit < 10; ++unit)
            numbers.insert(word + QLatin1Char('-') + QString::fromLatin1(units[unit]), value + unit);
    }
    numbers.insert(QStringLiteral("hundred"), 100);
    numbers.insert(QStringLiteral("one hundred"), 100);
    return numbers;
}

const QHash<QString, int> &numbers()
{
    static const QHash<QString, int> byWord = numbersByWord();
    return byWord;
}

} // namespace

QStringList NumberWords::otherForms(const QString &text)
{
    const QString lower = text.toLower();
    if (const auto number = numbers().constFind(lower); number != numbers().cend())
        return {QString::number(*number)};
    // Digits as they are written: no sign, no leading zero.
    bool isNumber = false;
    const int value = lower.toInt(&isNumber);
    // Text that reads as an integer but is written otherwise fails here: "007" and "+7" both give
    // 7, which turns back into "7".
    if (!isNumber || QString::number(value) != lower)
        return {};
    // A number outside the table, such as 101, finds no words. The hash has no fixed order, so the
    // sort is what puts "hundred" before "one hundred" for 100.
    QStringList words = numbers().keys(value);
    words.sort();
    return words;
}
