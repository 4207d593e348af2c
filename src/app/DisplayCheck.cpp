#include "DisplayCheck.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Without any display, the tour still shows the game, in pictures.
const QString whatToDo = QStringLiteral("start it from your desktop session, under a virtual display with: "
                                        "xvfb-run -a ./dev.sh play, or have it played through headless with a "
                                        "picture of each step written into DIR with: quorrin tour --out DIR");

} // namespace

QString DisplayCheck::problem(const QStringList &qtArguments)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qtArguments.contains(QLatin1String("-platform")))
        return {};
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};

    const QString display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty()) {
        // A local X display has its socket; a remote one is taken on trust.
        static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
        const QRegularExpressionMatch match = local.match(display);
        if (!match.hasMatch() || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + match.captured(1)))
            return {};
        return QStringLiteral("Quorrin cannot reach the display %1: %2").arg(display, whatToDo);
    }
    return QStringLiteral("Quorrin needs a graphical display and none was found: %1").arg(whatToDo);
}
