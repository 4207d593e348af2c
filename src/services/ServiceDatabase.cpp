/*
 * Settles once, on construction, whether the records live in the file or in memory; every later
 * call uses the connection this leaves.
 */
#include "ServiceDatabase.h"

#include "ServicesLog.h"

ServiceDatabase::ServiceDatabase(const QString &path, const SqliteSchema &schema,
                                 std::chrono::milliseconds busyTimeout, Durability durability)
{
    QString reason;
    if (connection.open(path, busyTimeout)) {
        const SqliteConnection::Fit fit = connection.fitSchema(schema, &reason, durability);
        persistent = fit == SqliteConnection::Fit::Fits || fit == SqliteConnection::Fit::Newer;
    } else {
        reason = connection.errorMessage();
    }
    if (persistent)
        return;
    qCWarning(lcServices, "Cannot use %s (%s); keeping this run's records in memory only",
              qUtf8Printable(path), qUtf8Printable(reason));
    // The memory database starts empty, so the script must run before statements can use its
    // tables.
    connection.openInMemory();
    connection.execute(schema.script);
}
