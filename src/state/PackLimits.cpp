#include "PackLimits.h"

#include "BlankFinder.h"
#include "Quoted.h"
#include "StoryRecord.h"

#include <QTextBoundaryFinder>

namespace {

// The longest stretch of the text between two places where a line may
// break, as the story screen's layout finds them.
qsizetype longestUnbreakable(QStringView text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), int(text.size()));
    qsizetype longest = 0;
    for (qsizetype from = 0, to = breaks.toNextBoundary(); to >= 0; from = to, to = breaks.toNextBoundary())
        longest = qMax(longest, to - from);
    return longest;
}

bool isAsciiLetter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

// The longest unbreakable stretch where it is longer than limit, else some
// length no longer than limit. Spaces between two ASCII letters always end
// a stretch (between digits they need not), and nothing before them changes
// where the text after them may break: cut there, the text is looked at
// piece by piece, and a piece no longer than limit needs no look at all, as
// it can hold no longer stretch. Finding every break opportunity of a long
// story is most of what checking a pack costs.
qsizetype longestUnbreakableBeyond(const QString &text, qsizetype limit)
{
    qsizetype longest = 0;
    const auto lookAt = [&](qsizetype from, qsizetype to) {
        if (to - from > limit)
            longest = qMax(longest, longestUnbreakable(QStringView(text).sliced(from, to - from)));
    };
    qsizetype piece = 0;
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (text[at] != QLatin1Char(' ') || !isAsciiLetter(text[at - 1]))
            continue;
        qsizetype next = at;
        while (next < text.size() && text[next] == QLatin1Char(' '))
            ++next;
        if (next < text.size() && isAsciiLetter(text[next])) {
            lookAt(piece, next);
            piece = next;
        }
        at = next;
    }
    lookAt(piece, text.size());
    return longest;
}

QString textExcess(const QString &text)
{
    if (text.size() > PackLimits::maxTextLength) {
        return QStringLiteral("its text is %1 characters long; a story may have at most %2")
            .arg(text.size())
            .arg(PackLimits::maxTextLength);
    }
    if (const qsizetype blanks = BlankFinder::findBlanks(text).size(); blanks > PackLimits::maxBlanks) {
        return QStringLiteral("its text has %1 blanks; a story may have at most %2")
            .arg(blanks)
            .arg(PackLimits::maxBlanks);
    }
    if (const qsizetype stretch = longestUnbreakableBeyond(text, PackLimits::maxWordLength);
        stretch > PackLimits::maxWordLength) {
        return QStringLiteral("its text has %1 characters with no place to break the line; a word may have at most %2")
            .arg(stretch)
            .arg(PackLimits::maxWordLength);
    }
    return {};
}

} // namespace

QString PackLimits::storyExcess(const QVariantMap &entries)
{
    // The text and an answer to each blank.
    if (entries.size() > maxBlanks + 1)
        return QStringLiteral("it has %1 entries; a story may have at most %2").arg(entries.size()).arg(maxBlanks + 1);
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const QString value = entry.value().toString();
        if (entry.key() == StoryRecord::textKey()) {
            if (const QString excess = textExcess(value); !excess.isEmpty())
                return excess;
        } else if (value.size() > maxWordLength) {
            return QStringLiteral("its entry %1 is %2 characters long; a word may have at most %3")
                .arg(quoted(entry.key().left(maxWordLength)), QString::number(value.size()),
                     QString::number(maxWordLength));
        }
    }
    return {};
}
