#include "DisplayCheck.h"

#include <QFileInfo>
#include <QRegularExpression>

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
        return QStringLiteral("Quorrin cannot reach the display %1: start it from your desktop session, "
                              "or under a virtual display with: xvfb-run -a ./dev.sh play")
            .arg(display);
    }
    return QStringLiteral("Quorrin needs a graphical display and none was found: start it from your desktop "
                          "session, or under a virtual display with: xvfb-run -a ./dev.sh play");
}
