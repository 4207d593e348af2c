/*
 * Checks story packs on disk and reports, file by file, what would trouble a player. checkFolder()
 * sorts out which file names the game loads and passes those to checkFile(), which reads the pack
 * through StoryPack and puts its readable stories through checkRecord() for problems and
 * BlankRivals for warnings. Findings are collected in the report and the work goes on, so one bad
 * story does not hide the next.
 */
#include "PackChecker.h"

#include "BlankFinder.h"
#include "BlankRivals.h"
#include "Quoted.h"
#include "StoryPack.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A few characters either side of position, on one line, to point at it.
QString excerpt(const QString &text, qsizetype position)
{
    static const QRegularExpression lineBreaks(QStringLiteral("(*ANY)\\R"));
    // Takes at most 40 characters, beginning 20 before position, or at the start of the text when
    // position is below 20.
    QString around = text.mid(qMax<qsizetype>(0, position - 20), 40);
    return quoted(around.replace(lineBreaks, QStringLiteral("\u21b5")));
}

QStringList checkRecord(const StoryRecord &record, qsizetype *blankCount)
{
    QStringList problems;
    // Without a text there are no blanks to compare the answers with, and blankCount keeps the
    // value the caller gave it.
    if (!record.contains(StoryRecord::textKey())) {
        problems.append(QStringLiteral("has no \"Story\" text"));
        return problems;
    }
    const QString text = record.story();
    const QList<BlankRange> blanks = BlankFinder::findBlanks(text);
    *blankCount = blanks.size();

    // The first run counts every entry but the text as an answer; the screen
    // counts the blanks in the text.
    const qsizetype answers = record.entryCount() - 1;
    // This gives the totals, such as 3 blanks and 2 answers; the checks below name the entries and
    // blanks concerned.
    if (answers != blanks.size()) {
        problems.append(QStringLiteral("has %1 blanks in its text but %2 answers").arg(blanks.size()).arg(answers));
    }
    for (const QString &key : record.keys()) {
        // Numbers start at 1 and have no leading zero, so "word0" and "word01" fall under the
        // first message, while "word5" in a story of 4 blanks falls under the second.
        static const QRegularExpression answerKey(QStringLiteral("^word[1-9][0-9]*$"));
        if (key != StoryRecord::textKey() && !answerKey.match(key).hasMatch())
            problems.append(QStringLiteral("has an entry %1 that is neither \"Story\" nor an answer").arg(quoted(key)));
        else if (key != StoryRecord::textKey() && key.mid(4).toLongLong() > blanks.size())
            problems.append(QStringLiteral("has the answer %1 but no blank %2").arg(quoted(key), key.mid(4)));
    }

    // A backtick left over has no partner on its line: a blank broken by a
    // line break, or a stray backtick the player would see. Said first, as
    // it also shifts the blanks after it.
    QString rest = text;
    // Each blank gives way to as many spaces as it is long, so a position found in rest points at
    // the same character in text.
    for (const BlankRange &range : blanks)
        rest.replace(range.location, range.length, QString(range.length, QLatin1Char(' ')));
    QStringList unpaired;
    for (qsizetype at = rest.indexOf(QLatin1Char('`')); at >= 0; at = rest.indexOf(QLatin1Char('`'), at + 1))
        unpaired.append(QStringLiteral("a backtick has no partner on its line, near %1 (a blank broken by a line break?)").arg(excerpt(text, at)));
    problems = unpaired + problems;

    // Unaccented letters alone pass: "ice-cream", "café" and "3" are all reported.
    static const QRegularExpression oneWord(QStringLiteral("^[A-Za-z]+$"));
    for (qsizetype b = 1; b <= blanks.size(); ++b) {
        const BlankRange range = blanks.at(b - 1);
        // Drops the two backticks. A blank is at least 3 units long, so at least one character is
        // left.
        const QString marked = text.mid(range.location + 1, range.length - 2);
        if (!record.contains(StoryRecord::answerKey(b))) {
            problems.append(QStringLiteral("blank %1 (%2) has no answer %3").arg(b).arg(quoted(marked), quoted(StoryRecord::answerKey(b))));
            continue;
        }
        const QString answer = record.answer(b);
        if (answer.isEmpty())
            problems.append(QStringLiteral("the answer to blank %1 is empty").arg(b));
        else if (!oneWord.match(answer).hasMatch())
            problems.append(QStringLiteral("the answer to blank %1, %2, is not one plain ASCII word").arg(b).arg(quoted(answer)));
        // Letter case counts here, though it does not when a player's answer is judged: "Cat" in
        // the text with the answer "cat" is reported. An empty answer already has its message from
        // above.
        if (!answer.isEmpty() && answer != marked)
            problems.append(QStringLiteral("blank %1 is marked %2 but its answer is %3").arg(b).arg(quoted(marked), quoted(answer)));
    }
    return problems;
}

} // namespace

qsizetype PackChecker::Report::problemCount() const
{
    // Folder problems belong to no pack, so the count starts from them and the packs' own problems
    // are added.
    qsizetype count = folderProblems.size();
    for (const PackSummary &pack : packs)
        count += pack.problems.size();
    return count;
}

qsizetype PackChecker::Report::warningCount() const
{
    qsizetype count = 0;
    for (const PackSummary &pack : packs)
        count += pack.warnings.size();
    return count;
}

PackChecker::PackSummary PackChecker::checkFile(const QString &path) const
{
    PackSummary summary;
    summary.file = QFileInfo(path).fileName();
    const StoryPackReading reading = StoryPack::read(path);
    // A pack that could not be read gets this one problem, and its counts of stories and blanks
    // stay at 0.
    if (!reading.pack) {
        summary.problems.append({summary.file, -1, QStringLiteral("the game leaves this pack out: ") + reading.problem});
        return summary;
    }
    summary.stories = reading.pack->count();
    if (summary.stories == 0)
        summary.problems.append({summary.file, -1, QStringLiteral("holds no stories")});
    for (qsizetype s = 0; s < summary.stories; ++s) {
        // A record that is unreadable or too large skips the checks below, where its emptiness
        // would add messages beside the real cause. Its blanks are left out of the total.
        if (reading.unreadableRecords.contains(s)) {
            summary.problems.append({summary.file, s, QStringLiteral("is not a dictionary of strings; the game shows it empty")});
            continue;
        }
        if (reading.oversizedRecords.contains(s)) {
            const QString excess = reading.oversizedRecords.value(s);
            summary.problems.append(
                {summary.file, s, QStringLiteral("is too large to play, and the game shows it empty: ") + excess});
            continue;
        }
        qsizetype blanks = 0;
        const StoryRecord record = reading.pack->record(s);
        for (const QString &message : checkRecord(record, &blanks))
            summary.problems.append({summary.file, s, message});
        for (const QString &message : BlankRivals::find(record, spellings))
            summary.warnings.append({summary.file, s, message});
        summary.blanks += blanks;
    }
    return summary;
}

PackChecker::Report PackChecker::checkFolder(const QString &folder) const
{
    Report report;
    report.folder = folder;
    const QDir dir(folder);
    if (!dir.exists()) {
        report.folderProblems.append({folder, -1, QStringLiteral("there is no such folder")});
        return report;
    }
    static const QRegularExpression packName(QStringLiteral("^storiesData(\\d+)\\.plist$"));
    QList<std::pair<int, QString>> files;
    // Pipes, devices and broken links are listed too: the game would try
    // them (and refuse them), so the author is told.
    const QStringList names = dir.entryList({QStringLiteral("storiesData*.plist")}, QDir::Files | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = packName.match(name);
        // A name without a plain number, or with one too large for an int, gives 0 and is refused
        // by the range test.
        const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
        // The name is also built again from its number and compared, which turns away a leading
        // zero as in "storiesData01.plist".
        if (number < 1 || number > StoryPack::packCount || name != StoryPack::resourceName(number) + QStringLiteral(".plist")) {
            report.folderProblems.append({name, -1, QStringLiteral("the game only loads storiesData1.plist to storiesData%1.plist").arg(StoryPack::packCount)});
            continue;
        }
        files.append({number, name});
    }
    // Pairs compare by number first, so pack 2 comes before pack 10, which sorting by name would
    // reverse.
    std::sort(files.begin(), files.end());
    // This is also reached when files were found but their names were refused, so it can follow
    // the messages added above.
    if (files.isEmpty())
        report.folderProblems.append({folder, -1, QStringLiteral("holds no story packs (storiesData1.plist to storiesData%1.plist)").arg(StoryPack::packCount)});
    for (const auto &[number, name] : std::as_const(files))
        report.packs.append(checkFile(dir.filePath(name)));
    return report;
}
