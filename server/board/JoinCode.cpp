/*
 * Draws join codes and reads typed ones back into the same form, upper case without separators, so
 * that the two can be compared.
 */
#include "JoinCode.h"

#include <QRandomGenerator>

namespace {

const char alphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
// One less for the terminating null: draws run from 0 to 30.
constexpr int alphabetSize = sizeof alphabet - 1;

} // namespace

QString JoinCode::generate(QRandomGenerator &random)
{
    QString code;
    for (int i = 0; i < length; ++i)
        code.append(QLatin1Char(alphabet[random.bounded(alphabetSize)]));
    return code;
}

std::optional<QString> JoinCode::read(const QString &typed)
{
    QString code;
    // "ab-c d23" gives ABCD23; a seventh character is refused as it comes, too few once the text
    // ends.
    for (const QChar character : typed) {
        if (character == QLatin1Char(' ') || character == QLatin1Char('-'))
            continue;
        const char upper = character.toUpper().toLatin1();
        if (upper == 0 || !QLatin1String(alphabet).contains(QLatin1Char(upper)) || code.size() == length)
            return std::nullopt;
        code.append(QLatin1Char(upper));
    }
    if (code.size() != length)
        return std::nullopt;
    return code;
}
