#pragma once

#include <QString>

// What clients may report: scores as the game's 32-bit values, never below
// zero; achievement percents from 0 to 100; leaderboard and achievement ids
// and challenge messages of a sane size.
class ReportedValues
{
public:
    static constexpr qint64 highestScore = 2147483647;
    static constexpr int longestIdentifier = 64;
    static constexpr int longestMessage = 200;

    // Each says what is wrong, or nothing when the value is fine.
    static QString scoreProblem(qint64 score);
    static QString percentProblem(double percent);
    // Letters, digits and . _ - only, as the game's ids are.
    static QString identifierProblem(const QString &identifier);
    // Any text but control characters.
    static QString messageProblem(const QString &message);
};
