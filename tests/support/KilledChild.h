#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a child that prints a number a line, each as soon as a step of its
// has returned, and kills it with SIGKILL once it has printed reportsBeforeKill
// of them: what a crash at that moment leaves is then on disk.
struct KilledChild
{
    QList<qint32> reports;    // every number it printed, the last line whole
    bool killed = false;      // false when it could not start or ended by itself

    static KilledChild run(const QString &program, const QStringList &arguments, int reportsBeforeKill)
    {
        KilledChild result;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, arguments);
        if (!child.waitForStarted())
            return result;
        QByteArray output;
        const auto takeReports = [&] {
            output += child.readAllStandardOutput();
            for (qsizetype end; (end = output.indexOf('\n')) >= 0; output.remove(0, end + 1))
                result.reports.append(output.left(end).toInt());
        };
        while (result.reports.size() < reportsBeforeKill && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            takeReports();
        }
        child.kill();
        child.waitForFinished();
        takeReports();
        result.killed = child.exitStatus() == QProcess::CrashExit;
        return result;
    }
};
