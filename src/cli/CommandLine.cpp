#include "CommandLine.h"

#include <algorithm>

namespace {

// Qt's own options, as QGuiApplication and QApplication document them, and
// whether each takes the next argument as its value.
struct QtOption
{
    QLatin1String name;
    bool takesValue;
};
const QtOption qtOptions[] = {
    {QLatin1String("-platform"), true},        {QLatin1String("-platformpluginpath"), true},
    {QLatin1String("-platformtheme"), true},   {QLatin1String("-plugin"), true},
    {QLatin1String("-qwindowgeometry"), true}, {QLatin1String("-qwindowicon"), true},
    {QLatin1String("-qwindowtitle"), true},    {QLatin1String("-session"), true},
    {QLatin1String("-display"), true},         {QLatin1String("-geometry"), true},
    {QLatin1String("-style"), true},           {QLatin1String("-stylesheet"), true},
    {QLatin1String("-reverse"), false},        {QLatin1String("-widgetcount"), false},
};
// The ones also given with their value in the same argument.
const QLatin1String qtJoinedOptions[] = {
    QLatin1String("-style="),
    QLatin1String("-stylesheet="),
    QLatin1String("-qmljsdebugger="),
};

} // namespace

CommandLine::CommandLine(QStringList arguments)
    : remaining(std::move(arguments))
{
    profile = takeOption(QStringLiteral("--profile"));
    device = takeOption(QStringLiteral("--device"));
    packs = takeOption(QStringLiteral("--packs"));
    takeQtOptions();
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

void CommandLine::takeQtOptions()
{
    for (qsizetype i = 0; i < remaining.size();) {
        // Qt reads its options with two dashes as well as with one.
        QString argument = remaining.at(i);
        // What follows a command is the command's own, "-string" and all.
        if (!argument.startsWith(QLatin1Char('-')))
            return;
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        const auto named = std::find_if(std::cbegin(qtOptions), std::cend(qtOptions),
                                        [&](const QtOption &option) { return argument == option.name; });
        const bool joined = std::any_of(std::cbegin(qtJoinedOptions), std::cend(qtJoinedOptions),
                                        [&](QLatin1String prefix) { return argument.startsWith(prefix); });
        if (joined || (named != std::cend(qtOptions) && !named->takesValue)) {
            qtArguments.append(argument);
            remaining.removeAt(i);
        } else if (named != std::cend(qtOptions)) {
            if (i + 1 >= remaining.size()) {
                error = QStringLiteral("%1 needs a value").arg(argument);
                remaining.removeAt(i);
                return;
            }
            qtArguments.append({argument, remaining.at(i + 1)});
            remaining.remove(i, 2);
        } else {
            ++i;
        }
    }
}
