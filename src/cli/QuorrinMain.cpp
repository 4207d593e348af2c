#include "QuorrinMain.h"

#include "AppIdentity.h"
#include "Bundle.h"
#include "CommandLine.h"
#include "DefaultsCommand.h"
#include "DeviceProfile.h"
#include "DisplayCheck.h"
#include "FirstFrameNote.h"
#include "Game.h"
#include "GameFonts.h"
#include "PacksCommand.h"
#include "Profile.h"
#include "PushCommand.h"
#include "ScaledWindow.h"
#include "StoryPack.h"
#include "TerminationSignals.h"
#include "TourCommand.h"
#include "WindowScale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScreen>
#include <QTextStream>

#include <cstdio>

#include <sys/stat.h>

namespace {

const char *const usage =
    "usage: quorrin [--profile DIR] [--device phone|pad] [--packs DIR]        play\n"
    "       quorrin --help | --version\n"
    "       quorrin defaults read [--profile DIR] [KEY]\n"
    "       quorrin defaults write [--profile DIR] KEY -bool|-int|-float|-string|-date VALUE\n"
    "       quorrin defaults delete [--profile DIR] KEY\n"
    "       quorrin packs check [--strict] [DIR]\n"
    "       quorrin push [--profile DIR] PAYLOAD   (a notification, one JSON object)\n"
    "       quorrin tour --out DIR [--profile DIR] [--device phone|pad] [--packs DIR]\n"
    "                                            (plays it through headless, a picture per step)\n"
    "Qt's own options, such as -platform NAME or -style NAME, are handed to Qt.\n";

// The command line checked the name: phone, unless pad was asked for.
DeviceProfile chosenDevice(const CommandLine &commandLine)
{
    return DeviceProfile::fromName(commandLine.device.value_or(QStringLiteral("phone"))).value();
}

int play(int argc, char **argv, const QElapsedTimer &started, const CommandLine &commandLine,
         const QVariantMap &launchNotification = {})
{
    const QString problem = DisplayCheck::problem(commandLine.qtArguments);
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << Qt::endl;
        return 1;
    }
    const DeviceProfile device = chosenDevice(commandLine);
    QApplication app(argc, argv);
    const TerminationSignals terminationSignals;
    const FirstFrameNote firstFrame(started);
    GameFonts::install();

    Bundle bundle = Bundle::shipped();
    if (commandLine.packs)
        bundle.prependFolder(*commandLine.packs, StoryPack::resourceFileNames());
    // The game commits what its store holds when it ends, so every way out
    // of the event loop keeps the player's last changes.
    const Profile profile(commandLine.profile.value_or(QString()));
    Game game(profile, std::move(bundle), device);
    const WindowScale scale(profile, device, QGuiApplication::primaryScreen()->availableGeometry().size());
    ScaledWindow window(&game.window(), scale.startScale());
    game.start(launchNotification);
    window.show();
    const int exitCode = app.exec();
    scale.remember(window.scale());
    return exitCode;
}

// The commands for players, support and authors need no window.
template <typename Command>
int runCommand(int argc, char **argv, Command command, const CommandLine &commandLine)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return command.run(commandLine.remaining.mid(1), out, err);
}

// The tour needs widgets but no display: unless told otherwise, Qt draws
// them off screen.
int tour(int argc, char **argv, const CommandLine &commandLine)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The game's own notes would bury the tour's; QT_LOGGING_RULES brings
    // them back.
    QLoggingCategory::setFilterRules(QStringLiteral("quorrin.*.debug=false\nquorrin.*.info=false"));
    QApplication app(argc, argv);
    GameFonts::install();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const TourCommand command(commandLine.profile, chosenDevice(commandLine), commandLine.packs);
    return command.run(commandLine.remaining.mid(1), out, err);
}

} // namespace

int quorrinMain(int argc, char **argv)
{
    QElapsedTimer started;
    started.start();
    // Everything the game writes is the player's alone, whatever the folder
    // around it allows: each file of the profile is made so where it is
    // written, and this covers what the game's libraries make on their own.
    ::umask(S_IRWXG | S_IRWXO);
    QCoreApplication::setApplicationName(QStringLiteral("quorrin"));
    // The desktop entry is named after the bundle identifier: the desktop
    // matches the game's windows to it.
    QGuiApplication::setDesktopFileName(AppIdentity::bundleID);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine(arguments);
    if (!commandLine.isValid()) {
        std::fprintf(stderr, "quorrin: %s\n%s", qPrintable(commandLine.errorMessage()), usage);
        return 2;
    }
    const QString command = commandLine.remaining.value(0);
    if (command == QLatin1String("defaults"))
        return runCommand(argc, argv, DefaultsCommand(Profile(commandLine.profile.value_or(QString()))), commandLine);
    if (command == QLatin1String("packs"))
        return runCommand(argc, argv, PacksCommand(commandLine.packs), commandLine);
    if (command == QLatin1String("tour"))
        return tour(argc, argv, commandLine);
    if (command == QLatin1String("push")) {
        // The game is started only once the command's own application is gone.
        std::optional<QVariantMap> launchNotification;
        const PushCommand push(Profile(commandLine.profile.value_or(QString())),
                               [&](const QVariantMap &payload) { launchNotification = payload; });
        const int exitCode = runCommand(argc, argv, push, commandLine);
        if (!launchNotification)
            return exitCode;
        return play(argc, argv, started, commandLine, *launchNotification);
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (command == QLatin1String("--version")) {
        std::printf("quorrin %s\n", qPrintable(AppIdentity::version));
        return 0;
    }
    if (!command.isEmpty()) {
        const char *what = command.startsWith(QLatin1Char('-')) ? "option" : "command";
        std::fprintf(stderr, "quorrin: unknown %s \"%s\"\n%s", what, qPrintable(command), usage);
        return 2;
    }
    return play(argc, argv, started, commandLine);
}
