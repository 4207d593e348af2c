#pragma once

#include "Latencies.h"

#include <QString>
#include <QStringList>

#include <chrono>

// PostgreSQL's own load driver, pgbench, running a script of statements on
// the database the PG* variables name: every transaction's latency is read
// from its per-transaction log.
class Pgbench
{
public:
    struct Result
    {
        qint64 transactions = 0;
        qint64 failures = 0;
        double seconds = 0;
        Latencies latencies;
        QString problem; // empty when pgbench ran to its end
    };

    // mode: pgbench's --protocol (simple, extended or prepared).
    Pgbench(QString scriptPath, QString mode, QStringList defines);

    Result run(int clients, std::chrono::seconds duration) const;

private:
    QString scriptPath;
    QString mode;
    QStringList defines;
};
