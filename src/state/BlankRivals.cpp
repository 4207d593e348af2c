/*
 * Lists, as messages, words that could be typed for a story's answers and would be refused. find()
 * locates the blanks, gathers the words left around them, then takes the answers in blank order
 * through the spelling, number, repeat and plural tests. The tests are independent, so one answer
 * can add several messages, and an empty answer is passed over.
 */
#include "BlankRivals.h"

#include "BlankFinder.h"
#include "NumberWords.h"
#include "PluralForms.h"
#include "Quoted.h"
#include "SpellingPairs.h"
#include "StoryRecord.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The words the player reads, in lower case: the text without its blanks.
QSet<QString> wordsOutsideBlanks(const QString &text, const QList<BlankRange> &blanks)
{
    QString rest = text;
    // Going from the last blank to the first keeps the earlier locations valid, since each
    // replacement changes only what follows them. The space keeps the neighbours apart:
    // "sun`x`set" gives "sun" and "set", not "sunset".
    for (auto blank = blanks.crbegin(); blank != blanks.crend(); ++blank)
        rest.replace(blank->location, blank->length, QLatin1Char(' '));
    // Runs of letters alone count as words, so "don't" gives "don" and "t".
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QSet<QString> words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(rest); it.hasNext();)
        words.insert(it.next().captured().toLower());
    return words;
}

} // namespace

QStringList BlankRivals::find(const StoryRecord &record, const SpellingPairs &spellings)
{
    const QList<BlankRange> blanks = BlankFinder::findBlanks(record.story());
    const QSet<QString> words = wordsOutsideBlanks(record.story(), blanks);
    QStringList rivals;
    QStringList earlier; // the answers before this blank, in lower case
    for (qsizetype b = 1; b <= blanks.size(); ++b) {
        const QString answer = record.answer(b);
        const QString lower = answer.toLower();
        if (answer.isEmpty())
            continue;
        if (const std::optional<SpellingPairs::Pair> pair = spellings.pairFor(answer)) {
            // The texts go into one arg() call together, so that a "%3" inside an answer is not
            // taken for a place to fill.
            rivals.append(QStringLiteral("the answer to blank %1, %2, is spelled differently in American and British "
                                         "English (%3, %4); a player may type either")
                              .arg(b)
                              .arg(quoted(answer), pair->american, pair->british));
        }
        if (const QStringList written = NumberWords::otherForms(answer); !written.isEmpty()) {
            rivals.append(QStringLiteral("the answer to blank %1, %2, is a number, which a player may type as %3")
                              .arg(b)
                              .arg(quoted(answer), written.join(QStringLiteral(" or "))));
        }
        if (const qsizetype first = earlier.indexOf(lower); first >= 0)
            rivals.append(QStringLiteral("blank %1 has the same answer as blank %2, %3")
                              .arg(b)
                              .arg(first + 1)
                              .arg(quoted(answer)));
        earlier.append(lower);
        for (const QString &form : PluralForms::otherForms(answer)) {
            if (words.contains(form)) {
                rivals.append(QStringLiteral("the answer to blank %1, %2, also stands in the story as %3; a player "
                                             "may type that instead")
                                  .arg(b)
                                  .arg(quoted(answer), quoted(form)));
            }
        }
    }
    return rivals;
}
