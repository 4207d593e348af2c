/*
 * Runs pgbench on a script for a set time and turns what it leaves behind into a result. The
 * per-transaction logs, written to a temporary folder, give the counts and latencies; the printed
 * summary gives the rate, from which the measured seconds are worked out. A run that exits with an
 * error returns its problem before any log is read.
 */
#include "Pgbench.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

Pgbench::Pgbench(QString scriptPath, QString mode, QStringList defines)
    : scriptPath(std::move(scriptPath))
    , mode(std::move(mode))
    , defines(std::move(defines))
{
}

Pgbench::Result Pgbench::run(int clients, std::chrono::seconds duration) const
{
    Result result;
    QTemporaryDir logs;
    // One thread per client, up to the machine's ideal count: 64 clients where that count is 8
    // make 8 jobs.
    QStringList arguments{QStringLiteral("--no-vacuum"),
                          QStringLiteral("--client=%1").arg(clients),
                          QStringLiteral("--jobs=%1").arg(qMin(clients, QThread::idealThreadCount())),
                          QStringLiteral("--time=%1").arg(duration.count()),
                          QStringLiteral("--protocol=%1").arg(mode),
                          QStringLiteral("--file=%1").arg(scriptPath),
                          QStringLiteral("--log"),
                          QStringLiteral("--log-prefix=%1").arg(logs.filePath(QStringLiteral("transactions")))};
    for (const QString &define : defines)
        arguments << QStringLiteral("--define=%1").arg(define);
    QProcess pgbench;
    // Errors and summary arrive in one stream, so the same output serves for the problem text and
    // for finding the rate.
    pgbench.setProcessChannelMode(QProcess::MergedChannels);
    pgbench.start(QStringLiteral("pgbench"), arguments);
    // pgbench stops itself at its time; the process is bounded all the same.
    const int patience = int(std::chrono::milliseconds(duration).count()) + 60000;
    if (!pgbench.waitForFinished(patience)) {
        // A killed process does not count as a normal exit, so the check below reports it as a
        // problem.
        pgbench.kill();
        pgbench.waitForFinished();
    }
    const QString output = QString::fromUtf8(pgbench.readAll());
    if (pgbench.exitStatus() != QProcess::NormalExit || pgbench.exitCode() != 0) {
        result.problem = output.trimmed().isEmpty() ? pgbench.errorString() : output.trimmed().right(2000);
        return result;
    }
    // Each line: client, transaction, latency in microseconds, script,
    // epoch seconds, microseconds.
    for (const QString &name : QDir(logs.path()).entryList(QDir::Files)) {
        QFile log(logs.filePath(name));
        if (!log.open(QIODevice::ReadOnly))
            continue;
        while (!log.atEnd()) {
            const QList<QByteArray> fields = log.readLine().simplified().split(' ');
            if (fields.size() < 3)
                continue;
            // pgbench writes these words in place of a latency; read as numbers they would add
            // zeros and pull the percentiles down.
            if (fields[2] == "failed" || fields[2] == "skipped") {
                ++result.failures;
                continue;
            }
            ++result.transactions;
            result.latencies.add(fields[2].toDouble() / 1e6);
        }
    }
    static const QRegularExpression tps(QStringLiteral("tps = ([0-9.]+) \\(without initial connection time\\)"));
    const double perSecond = tps.match(output).captured(1).toDouble();
    // Transactions over rate: 30000 at 1000 a second make 30 seconds, leaving out the time spent
    // connecting. With no rate line the capture is empty and reads as 0, which is kept from being
    // a divisor and reported below.
    result.seconds = perSecond > 0 ? double(result.transactions) / perSecond : 0;
    if (result.seconds == 0)
        result.problem = QStringLiteral("pgbench gave no rate: %1").arg(output.right(2000));
    return result;
}
