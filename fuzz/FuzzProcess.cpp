#include "FuzzProcess.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace {

// A fatal message still reaches the terminal: Qt aborts right after it, and
// the reason is the first thing a finding's reader needs.
void dropAllButFatal(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

void FuzzProcess::start(const char *programName, Application application)
{
    if (!qEnvironmentVariableIsSet("QUORRIN_FUZZ_LOG"))
        qInstallMessageHandler(dropAllButFatal);
    // Qt keeps argc and argv for the application's whole life and may take
    // its own options out of them: it gets a list of its own, never
    // libFuzzer's.
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programName), nullptr};
    // Never destroyed: libFuzzer leaves through exit(), when Qt's own
    // globals may already be gone, and destroying the application then
    // crashes. The static keeps it reachable, so it is no leak.
    if (application == Application::Widgets && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QCoreApplication *const app = application == Application::Widgets
        ? new QApplication(argc, argv)
        : new QCoreApplication(argc, argv);
    Q_UNUSED(app);
}
