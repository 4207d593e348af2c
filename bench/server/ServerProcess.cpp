/*
 * Starts a server process, learns its port from what it prints, and stops it when the object is
 * destroyed. The constructor blocks until the port is known, the process has ended or a minute has
 * passed, and it polls the same log file that output() returns.
 */
#include "ServerProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

ServerProcess::ServerProcess(const QStringList &options, const QStringList &environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The value keeps its own equals signs: "PGOPTIONS=-c log_statement=all" sets PGOPTIONS to "-c
    // log_statement=all".
    for (const QString &variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(variables);
    // To a file, which never fills as an unread pipe would and stops the server.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(data.filePath(QStringLiteral("server.log")));
    process.start(QStringLiteral(QUORRIN_SERVER_EXECUTABLE),
                  QStringList(options) << QStringLiteral("--listen") << QStringLiteral("127.0.0.1:0")
                                       << QStringLiteral("--data") << data.path() << QStringLiteral("--rate-per-address")
                                       << QStringLiteral("0") << QStringLiteral("--rate-per-player") << QStringLiteral("0"));
    static const QRegularExpression listening(QStringLiteral("Listening on 127\\.0\\.0\\.1:(\\d+)"));
    const QDeadlineTimer deadline(60000);
    while (listeningPort == 0 && !deadline.hasExpired() && process.state() != QProcess::NotRunning) {
        process.waitForFinished(20);
        // Until the line appears, the empty capture converts to 0, which keeps the loop going.
        listeningPort = quint16(listening.match(QString::fromUtf8(output())).captured(1).toUInt());
    }
}

ServerProcess::~ServerProcess()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The server has 30 seconds to end by itself before it is killed.
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
}

QByteArray ServerProcess::output() const
{
    QFile log(data.filePath(QStringLiteral("server.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
