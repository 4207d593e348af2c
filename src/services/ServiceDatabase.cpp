#include "ServiceDatabase.h"

#include "ServicesLog.h"

ServiceDatabase::ServiceDatabase(const QString &path, const SqliteSchema &schema,
                                 std::chrono::milliseconds busyTimeout)
{
    QString reason = QStringLiteral("it cannot be opened");
    if (connection.open(path, busyTimeout)) {
        const SqliteConnection::Fit fit = connection.fitSchema(schema, &reason);
        persistent = fit == SqliteConnection::Fit::Fits || fit == SqliteConnection::Fit::Newer;
    }
    if (persistent)
        return;
    qCWarning(lcServices, "Cannot use %s (%s); keeping this run's records in memory only",
              qUtf8Printable(path), qUtf8Printable(reason));
    connection.open(QStringLiteral(":memory:"));
    connection.execute(schema.script);
}
