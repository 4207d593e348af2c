#include "PackLimits.h"

#include "BlankFinder.h"
#include "Quoted.h"
#include "StoryRecord.h"

#include <QTextBoundaryFinder>

namespace {

// The longest stretch of the text between two places where a line may
// break, as the story screen's layout finds them.
qsizetype longestUnbreakable(const QString &text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    for (qsizetype from = 0, to = breaks.toNextBoundary(); to >= 0; from = to, to = breaks.toNextBoundary())
        longest = qMax(longest, to - from);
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
    if (const qsizetype stretch = longestUnbreakable(text); stretch > PackLimits::maxWordLength) {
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
