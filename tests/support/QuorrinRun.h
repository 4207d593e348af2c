#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

// The real program run to its end, as from a shell. The test's event loop
// runs meanwhile, so a server or a game in this process can answer it. The
// suites that include this name the program in QUORRIN_EXECUTABLE.
struct QuorrinRun
{
    int exitCode = -1; // -1 when it crashed or had not ended in time
    QString out;
    QString err;
};

// A shell's environment with no display of any kind and no platform chosen.
inline QProcessEnvironment withoutADisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

inline QuorrinRun runQuorrin(const QStringList &arguments,
                             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                             int timeoutMilliseconds = 60000)
{
    QProcess quorrin;
    quorrin.setProcessEnvironment(environment);
    quorrin.start(QStringLiteral(QUORRIN_EXECUTABLE), arguments);
    if (!quorrin.waitForStarted())
        return {};
    const bool ended =
        QTest::qWaitFor([&] { return quorrin.state() == QProcess::NotRunning; }, timeoutMilliseconds);
    if (!ended) {
        quorrin.kill();
        quorrin.waitForFinished();
    }
    return {ended && quorrin.exitStatus() == QProcess::NormalExit ? quorrin.exitCode() : -1,
            QString::fromLocal8Bit(quorrin.readAllStandardOutput()),
            QString::fromLocal8Bit(quorrin.readAllStandardError())};
}
