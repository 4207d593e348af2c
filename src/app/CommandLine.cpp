#include "CommandLine.h"

CommandLine::CommandLine(QStringList arguments)
    : remaining(std::move(arguments))
{
    profile = takeOption(QStringLiteral("--profile"));
    device = takeOption(QStringLiteral("--device"));
    packs = takeOption(QStringLiteral("--packs"));
    if (device && *device != QLatin1String("phone") && *device != QLatin1String("pad"))
        error = QStringLiteral("--device takes phone or pad, not \"%1\"").arg(*device);
}

std::optional<QString> CommandLine::takeOption(const QString &name)
{
    std::optional<QString> value;
    for (qsizetype i = 0; i < remaining.size();) {
        const QString &argument = remaining.at(i);
        if (argument.startsWith(name + QLatin1Char('='))) {
            value = argument.mid(name.size() + 1);
            remaining.removeAt(i);
        } else if (argument == name) {
            if (i + 1 >= remaining.size()) {
                error = QStringLiteral("%1 needs a value").arg(name);
                remaining.removeAt(i);
                return value;
            }
            value = remaining.at(i + 1);
            remaining.remove(i, 2);
        } else {
            ++i;
        }
    }
    return value;
}
