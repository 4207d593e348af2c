#include "SpellingPairs.h"

#include "Bundle.h"
#include "StateLog.h"

#include <QFile>
#include <QRegularExpression>

SpellingPairs SpellingPairs::read(QIODevice &lines)
{
    static const QRegularExpression pairLine(QStringLiteral("^([a-z]+) ([a-z]+)( exact)?$"));
    SpellingPairs result;
    for (int number = 1; !lines.atEnd(); ++number) {
        const QString line = QString::fromUtf8(lines.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch match = pairLine.match(line);
        if (!match.hasMatch()) {
            qCWarning(lcState) << "Spelling pairs: line" << number << "is not \"american british [exact]\":" << line;
            continue;
        }
        const Entry entry{result.pairs.size(), !match.hasCaptured(3)};
        result.pairs.append({match.captured(1), match.captured(2)});
        result.spellings.insert(match.captured(1), entry);
        result.spellings.insert(match.captured(2), entry);
    }
    return result;
}

SpellingPairs SpellingPairs::shipped()
{
    QFile file(Bundle::shipped().pathForResource(QStringLiteral("us-uk-spellings"), QStringLiteral("txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcState) << "Spelling pairs: cannot read the shipped list:" << file.errorString();
        return {};
    }
    return read(file);
}

std::optional<SpellingPairs::Pair> SpellingPairs::lookUp(const QString &stem, bool withEnding) const
{
    const auto found = spellings.constFind(stem);
    if (found == spellings.cend() || (withEnding && !found->takesEndings))
        return std::nullopt;
    return pairs.at(found->pair);
}

std::optional<SpellingPairs::Pair> SpellingPairs::pairFor(const QString &word) const
{
    const QString lower = word.toLower();
    if (const std::optional<Pair> pair = lookUp(lower, false))
        return pair;
    // Endings that leave the spelling before them as it is (colors,
    // centered), or drop its final e (realizing).
    static const QString endings[] = {QStringLiteral("s"),    QStringLiteral("es"),   QStringLiteral("d"),
                                      QStringLiteral("ed"),   QStringLiteral("ing"),  QStringLiteral("er"),
                                      QStringLiteral("ers"),  QStringLiteral("ful"),  QStringLiteral("ly"),
                                      QStringLiteral("hood"), QStringLiteral("hoods")};
    for (const QString &ending : endings) {
        if (lower.size() <= ending.size() || !lower.endsWith(ending))
            continue;
        const QString stem = lower.chopped(ending.size());
        if (const std::optional<Pair> pair = lookUp(stem, true))
            return pair;
        if (const std::optional<Pair> pair = lookUp(stem + QLatin1Char('e'), true))
            return pair;
    }
    return std::nullopt;
}
