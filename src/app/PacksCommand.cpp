#include "PacksCommand.h"

#include "Bundle.h"
#include "PackChecker.h"

namespace {

QString storyLabel(qsizetype story)
{
    return story < 0 ? QString() : QStringLiteral("story %1: ").arg(story);
}

QString problemCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 problem") : QStringLiteral("%1 problems").arg(count);
}

} // namespace

int PacksCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.value(0) != QLatin1String("check") || arguments.size() > 2) {
        err << "usage: quorrin packs check [DIR]" << Qt::endl;
        return 2;
    }
    const std::optional<QString> chosen = arguments.size() == 2 ? std::optional(arguments.at(1)) : authorFolder;
    const QString folder = chosen.value_or(Bundle::shippedPacksFolder());
    const PackChecker::Report report = PackChecker::checkFolder(folder);

    out << "Checking " << (chosen ? folder : QStringLiteral("the shipped story packs")) << Qt::endl;
    for (const PackProblem &problem : report.folderProblems)
        out << "  " << problem.file << ": " << problem.message << Qt::endl;
    for (const PackChecker::PackSummary &pack : report.packs) {
        out << pack.file << ": " << pack.stories << " stories, " << pack.blanks << " blanks";
        out << (pack.problems.isEmpty() ? QStringLiteral(", fine") : QStringLiteral(", ") + problemCount(pack.problems.size()))
            << Qt::endl;
        for (const PackProblem &problem : pack.problems)
            out << "  " << storyLabel(problem.story) << problem.message << Qt::endl;
    }
    const qsizetype problems = report.problemCount();
    if (problems == 0) {
        out << "Every pack is ready to play." << Qt::endl;
        return 0;
    }
    out << problemCount(problems) << " to fix." << Qt::endl;
    return 1;
}
