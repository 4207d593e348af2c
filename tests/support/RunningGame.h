#pragma once

#include <QFile>
#include <QProcess>
#include <QTest>

// The game as its own process, started the way a player starts it, watched
// through its log and asked to end the way the desktop asks (SIGTERM).
class RunningGame
{
public:
    // Its store lookups go to a local port where nothing listens.
    static void keepLookupsLocal(const QString &profile)
    {
        QFile services(profile + QStringLiteral("/services.ini"));
        if (services.open(QIODevice::WriteOnly))
            services.write("[Store]\nlookupHost=127.0.0.1:1\n");
    }

    RunningGame(const QString &program, const QStringList &arguments, QProcessEnvironment environment,
                const QString &workingDirectory = {})
    {
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorrin.app.info=true"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(workingDirectory);
        process.start(program, arguments);
    }
    ~RunningGame()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished();
    }

    qint64 processId() const { return process.processId(); }

    // Whether the game has logged text, or logs it before long.
    bool logs(const QString &text)
    {
        return QTest::qWaitFor(
            [&] {
                log += QString::fromLocal8Bit(process.readAll());
                return log.contains(text) || process.state() == QProcess::NotRunning;
            },
            30000)
               && log.contains(text);
    }
    // Drawn on screen once (the game notes it).
    bool reachesFirstScreen() { return logs(QStringLiteral("On screen ")); }
    // True when the game ended by itself, with exit code 0.
    bool end()
    {
        process.terminate();
        const bool ended = process.waitForFinished(30000);
        log += QString::fromLocal8Bit(process.readAll());
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString log;

private:
    QProcess process;
};
