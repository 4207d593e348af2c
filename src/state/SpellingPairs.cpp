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

namespace {

// The ending put back on a spelling as English writes it: a final e gives
// way to an ending that starts with a vowel (centred, realising), and a
// lone d is -ed after any other letter (centered).
QString withEnding(const QString &spelling, const QString &ending)
{
    const bool endsInE = spelling.endsWith(QLatin1Char('e'));
    if (ending == QLatin1String("d") && !endsInE)
        return spelling + QStringLiteral("ed");
    if (endsInE && (ending.startsWith(QLatin1Char('e')) || ending.startsWith(QLatin1Char('i'))))
        return spelling.chopped(1) + ending;
    return spelling + ending;
}

} // namespace

std::optional<SpellingPairs::Match> SpellingPairs::lookUp(const QString &spelling, const QString &ending) const
{
    const auto found = spellings.constFind(spelling);
    if (found == spellings.cend() || (!ending.isEmpty() && !found->takesEndings))
        return std::nullopt;
    return Match{found->pair, spelling, ending};
}

std::optional<SpellingPairs::Match> SpellingPairs::match(const QString &word) const
{
    const QString lower = word.toLower();
    if (std::optional<Match> found = lookUp(lower, {}))
        return found;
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
        if (std::optional<Match> found = lookUp(stem, ending))
            return found;
        if (std::optional<Match> found = lookUp(stem + QLatin1Char('e'), ending))
            return found;
    }
    return std::nullopt;
}

std::optional<SpellingPairs::Pair> SpellingPairs::pairFor(const QString &word) const
{
    if (const std::optional<Match> found = match(word))
        return pairs.at(found->pair);
    return std::nullopt;
}

std::optional<QString> SpellingPairs::otherSpelling(const QString &word) const
{
    const std::optional<Match> found = match(word);
    if (!found)
        return std::nullopt;
    const Pair &pair = pairs.at(found->pair);
    return withEnding(found->spelling == pair.american ? pair.british : pair.american, found->ending);
}
