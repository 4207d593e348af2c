/*
 * Checks single reported values against the limits in the header and words what is wrong for the
 * client. Each check stands alone, keeps no state and leaves the value as it is; an empty answer
 * means that it passed.
 */
#include "ReportedValues.h"

#include <algorithm>
#include <cmath>

// Takes 64 bits so that a score such as 2147483648 arrives whole and is refused, rather than
// wrapping to a negative number first.
QString ReportedValues::scoreProblem(qint64 score)
{
    if (score < 0 || score > highestScore)
        return QStringLiteral("A score is a whole number from 0 to %1.").arg(highestScore);
    return {};
}

QString ReportedValues::percentProblem(double percent)
{
    // NaN is neither below 0 nor above 100, so the range alone would let it through.
    if (!std::isfinite(percent) || percent < 0.0 || percent > 100.0)
        return QStringLiteral("A percent is a number from 0 to 100.");
    return {};
}

QString ReportedValues::identifierProblem(const QString &identifier)
{
    const bool fits = !identifier.isEmpty() && identifier.size() <= longestIdentifier
        && std::all_of(identifier.cbegin(), identifier.cend(), [](QChar character) {
               // isLetterOrNumber also accepts letters such as é; the bound of 128 narrows it to
               // ASCII.
               return (character.isLetterOrNumber() && character.unicode() < 128) || character == QLatin1Char('.')
                   || character == QLatin1Char('_') || character == QLatin1Char('-');
           });
    if (!fits)
        return QStringLiteral("An id has 1 to %1 of the letters A-Z and a-z, the digits and . _ -")
            .arg(longestIdentifier);
    return {};
}

QString ReportedValues::messageProblem(const QString &message)
{
    // Line breaks and tabs are control characters, and zero-width joiners are format characters,
    // so a message with any of them is refused. An empty message passes.
    const auto isControl = [](char32_t character) {
        const QChar::Category category = QChar::category(character);
        return category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned;
    };
    // Counted in code points: an emoji outside the 16-bit range is one character here, though
    // QString stores it as two.
    const QList<uint> characters = message.toUcs4();
    if (characters.size() > longestMessage || std::any_of(characters.cbegin(), characters.cend(), isControl))
        return QStringLiteral("A message has at most %1 characters, none of them control characters.")
            .arg(longestMessage);
    return {};
}
