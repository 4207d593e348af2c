#include "PacksCommand.h"

#include "Bundle.h"
#include "LogText.h"
#include "PackChecker.h"

namespace {

// Authors count their stories from 1.
QString storyLabel(qsizetype story)
{
    return story < 0 ? QString() : QStringLiteral("story %1: ").arg(story + 1);
}

QString counted(qsizetype count, const QString &thing)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(thing, count == 1 ? QString() : QStringLiteral("s"));
}

QString packVerdict(const PackChecker::PackSummary &pack)
{
    QStringList counts;
    if (!pack.problems.isEmpty())
        counts.append(counted(pack.problems.size(), QStringLiteral("problem")));
    if (!pack.warnings.isEmpty())
        counts.append(counted(pack.warnings.size(), QStringLiteral("warning")));
    return counts.isEmpty() ? QStringLiteral("fine") : counts.join(QStringLiteral(", "));
}

QString reportVerdict(qsizetype problems, qsizetype warnings, bool strict)
{
    if (problems == 0 && warnings == 0)
        return QStringLiteral("Every pack is ready to play.");
    const QString weighed = counted(warnings, QStringLiteral("warning"))
                            + (strict ? QStringLiteral(" to fix (--strict)") : QStringLiteral(" to consider"));
    if (problems == 0)
        return strict ? weighed + QLatin1Char('.') : QStringLiteral("Every pack is ready to play, with %1.").arg(weighed);
    QString verdict = counted(problems, QStringLiteral("problem")) + QStringLiteral(" to fix");
    if (warnings > 0)
        verdict += QStringLiteral(", and ") + weighed;
    return verdict + QLatin1Char('.');
}

} // namespace

int PacksCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList operands = arguments.mid(1);
    const bool strict = operands.removeAll(QStringLiteral("--strict")) > 0;
    if (arguments.value(0) != QLatin1String("check") || operands.size() > 1
        || operands.value(0).startsWith(QLatin1Char('-'))) {
        err << "usage: quorrin packs check [--strict] [DIR]" << Qt::endl;
        return 2;
    }
    const std::optional<QString> chosen = operands.isEmpty() ? authorFolder : std::optional(operands.first());
    const QString folder = chosen.value_or(Bundle::shippedPacksFolder());
    const PackChecker::Report report = PackChecker(SpellingPairs::shipped()).checkFolder(folder);

    out << "Checking " << (chosen ? folder : QStringLiteral("the shipped story packs")) << Qt::endl;
    for (const PackProblem &problem : report.folderProblems)
        out << "  " << LogText::untrusted(problem.file) << ": " << problem.message << Qt::endl;
    for (const PackChecker::PackSummary &pack : report.packs) {
        out << LogText::untrusted(pack.file) << ": " << pack.stories << " stories, " << pack.blanks << " blanks";
        out << ", " << packVerdict(pack) << Qt::endl;
        for (const PackProblem &problem : pack.problems)
            out << "  " << storyLabel(problem.story) << problem.message << Qt::endl;
        for (const PackProblem &warning : pack.warnings)
            out << "  " << storyLabel(warning.story) << "warning: " << warning.message << Qt::endl;
    }
    const qsizetype problems = report.problemCount();
    const qsizetype warnings = report.warningCount();
    out << reportVerdict(problems, warnings, strict) << Qt::endl;
    return problems > 0 || (strict && warnings > 0) ? 1 : 0;
}
