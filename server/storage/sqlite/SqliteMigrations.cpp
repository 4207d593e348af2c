#include "SqliteMigrations.h"

#include "SqliteConnection.h"
#include "ShippedMigrations.h"
#include "StorageLog.h"

#include <QDateTime>

#include <map>

namespace {

// 0 for a new file.
int appliedVersion(const SqliteConnection &connection)
{
    auto query = connection.prepare("SELECT coalesce(max(version), 0) FROM schema_version");
    return query.next() ? int(query.integer(0)) : -1;
}

} // namespace

bool SqliteMigrations::bringUpToDate(const SqliteConnection &connection, QString *problem)
{
    if (!connection.execute("CREATE TABLE IF NOT EXISTS schema_version ("
                            "version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)")) {
        *problem = connection.errorMessage();
        return false;
    }
    const auto migrations = ShippedMigrations::in(QStringLiteral(":/quorrin-server/sqlite/migrations"));
    const int latest = migrations.empty() ? 0 : migrations.rbegin()->first;
    const int applied = appliedVersion(connection);
    if (applied < 0) {
        *problem = connection.errorMessage();
        return false;
    }
    if (applied > latest) {
        *problem = QStringLiteral("the database is at schema version %1, written by a later quorrin-server; "
                                  "this one knows versions up to %2")
                       .arg(applied)
                       .arg(latest);
        return false;
    }
    for (const auto &migration : migrations) {
        const int version = migration.first;
        const QByteArray &script = migration.second;
        bool appliedHere = false;
        // Another server may have applied it since the look above: the
        // version is read again inside the write lock.
        const bool done = connection.transaction([&] {
            if (appliedVersion(connection) >= version)
                return true;
            appliedHere = true;
            return connection.execute(script.constData())
                && connection.prepare("INSERT INTO schema_version (version, applied_at) VALUES (?1, ?2)")
                       .bind(version, QDateTime::currentDateTimeUtc())
                       .run();
        });
        if (!done) {
            *problem = QStringLiteral("migration %1 failed: %2").arg(version).arg(connection.errorMessage());
            return false;
        }
        if (appliedHere)
            qCInfo(lcStorage, "Applied schema migration %d", version);
    }
    return true;
}
