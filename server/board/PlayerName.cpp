/*
 * Turns a typed name into the form that is shown, and that form into the key by which names are
 * compared. A shown name is never empty, so an empty result means a refusal, and only then is the
 * problem written.
 */
#include "PlayerName.h"

namespace {

// Goes by Unicode category, so letters of any script pass, while tabs, invisible format characters
// and symbols fall through to the short list of marks and are refused.
bool isAllowed(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Number_DecimalDigit:
        return true;
    default:
        return character == U' ' || character == U'-' || character == U'_' || character == U'.'
            || character == U'\'';
    }
}

} // namespace

QString PlayerName::checked(const QString &typed, QString *problem)
{
    // Composed before counting: an e followed by a combining acute accent becomes one é, one
    // character of the 32.
    const QString composed = typed.normalized(QString::NormalizationForm_C);
    QString name;
    qsizetype characters = 0;
    for (const char32_t character : composed.toUcs4()) {
        if (!isAllowed(character)) {
            *problem = QStringLiteral("A name holds only letters, digits, spaces and - _ . '");
            return {};
        }
        // "  Ann   Lee " becomes "Ann Lee" here but for one space at the end, which is cut off
        // after the loop.
        if (character == U' ' && (name.isEmpty() || name.endsWith(QLatin1Char(' '))))
            continue;
        name.append(QString::fromUcs4(&character, 1));
        ++characters;
    }
    if (name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
        --characters;
    }
    if (characters < 1 || characters > longest) {
        *problem = QStringLiteral("A name has 1 to %1 characters.").arg(longest);
        return {};
    }
    return name;
}

QString PlayerName::key(const QString &name)
{
    // Upper case first: Qt folds case letter by letter, and only its upper
    // case turns ß into SS, as full case folding would.
    return name.normalized(QString::NormalizationForm_KC).toUpper().toCaseFolded();
}
