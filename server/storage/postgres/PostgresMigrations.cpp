/*
 * Brings the database from its stored schema version to the newest one this program ships, one
 * migration per transaction. Each round takes the lock, makes sure schema_version exists, reads
 * the highest version there and runs its script only when its number is higher. With 3 applied and
 * 5 shipped, rounds 1 to 3 change nothing, then 4 and 5 run. A failure stops the loop: earlier
 * migrations stay committed, and the open transaction is rolled back by its destructor.
 */
#include "PostgresMigrations.h"

#include "PostgresConnection.h"
#include "PostgresTransaction.h"
#include "ShippedMigrations.h"
#include "StorageLog.h"


#include <map>

namespace {

// Taken in each migration's transaction and held until it ends: the servers
// that start meanwhile wait, then find the migration applied. The key is
// this program's own number among the database's advisory locks.
const char lockMigrations[] = "SELECT pg_advisory_xact_lock(7270518031661129728)";

} // namespace

bool PostgresMigrations::bringUpToDate(PostgresConnection &connection, QString *problem)
{
    const auto migrations = ShippedMigrations::in(QStringLiteral(":/quorrin-server/postgres/migrations"));
    // The map is ordered by version, so its last key is the newest one known here.
    const int latest = migrations.empty() ? 0 : migrations.rbegin()->first;
    for (const auto &migration : migrations) {
        // Named here, not bound: clang 14's lambdas cannot capture bindings.
        const int version = migration.first;
        const QByteArray &script = migration.second;
        PostgresTransaction transaction(connection);
        bool appliedHere = false;
        const auto failed = [&](const QString &why) {
            *problem = QStringLiteral("migration %1 failed: %2").arg(version).arg(why);
            return false;
        };
        if (!transaction.isOpen())
            return failed(QStringLiteral("the database does not answer"));
        // The lock comes before the version is read: read earlier, the number could be out of date
        // by the time another server lets go.
        PostgresResult step = connection.execute(lockMigrations);
        if (step.isOk())
            step = connection.execute("CREATE TABLE IF NOT EXISTS schema_version ("
                                      "version integer PRIMARY KEY, applied_at timestamptz NOT NULL DEFAULT now())");
        if (step.isOk())
            step = connection.execute("SELECT coalesce(max(version), 0) FROM schema_version");
        if (!step.isOk())
            return failed(step.errorMessage());
        const qint64 applied = step.integer(0, 0);
        if (applied > latest) {
            *problem = QStringLiteral("the database is at schema version %1, written by a later quorrin-server; "
                                      "this one knows versions up to %2")
                           .arg(applied)
                           .arg(latest);
            return false;
        }
        // Only the highest version counts, so a new migration must be numbered above those already
        // released, or databases past its number skip it.
        if (version > applied) {
            step = connection.execute(script.constData());
            // Recorded in the script's own transaction, so the layout and its version number
            // cannot come apart.
            if (step.isOk())
                step = connection.run("INSERT INTO schema_version (version) VALUES ($1)",
                                      PostgresParameters(qint64(version)));
            if (!step.isOk())
                return failed(step.errorMessage());
            appliedHere = true;
        }
        if (!transaction.commit())
            return failed(QStringLiteral("the commit failed"));
        if (appliedHere)
            qCInfo(lcStorage, "Applied schema migration %d", version);
    }
    return true;
}
