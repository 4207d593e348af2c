#pragma once

#include "PostgresParameters.h"
#include "PostgresResult.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <memory>

struct pg_conn;

// One connection to a PostgreSQL database, given as a libpq connection URI
// (the PG* environment variables fill in what it leaves out). Statements run
// prepared, once per connection. When the database goes away the call that
// finds it so fails, and a later call connects again; connecting and every
// statement are bounded in time, so no call waits for ever.
class PostgresConnection
{
public:
    // Used unless the URI or the environment says otherwise.
    static constexpr std::chrono::seconds connectTimeout{5};
    static constexpr std::chrono::seconds statementTimeout{10};
    // After a failed attempt to connect, calls fail at once for this long
    // rather than each waiting on a database that is not there.
    static constexpr std::chrono::milliseconds reconnectPause{250};

    explicit PostgresConnection(QString uri);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection &) = delete;
    PostgresConnection &operator=(const PostgresConnection &) = delete;

    // Whether the text is a connection URI libpq reads; if not, why.
    static bool isUri(const QString &text, QString *problem);

    // Connects now; false, with the reason, when the database cannot be used.
    bool open(QString *problem);
    // Connected, or connected again now.
    bool isConnected();
    // Which database, where, as whom: never the password.
    QString description() const;

    // One statement with its parameters, prepared on this connection the
    // first time it runs here.
    PostgresResult run(const char *sql, const PostgresParameters &parameters = {});
    // Statements without parameters, as one script (schema changes,
    // transaction control).
    PostgresResult execute(const char *sql);

    // Transactions never span a reconnection: while one is open, a lost
    // connection stays lost until it ends.
    void setInTransaction(bool inTransaction) { isInTransaction = inTransaction; }

private:
    bool connect(QString *problem);
    bool setUpSession(QString *problem);
    // Takes the result, and drops the connection when it is gone.
    PostgresResult resultOf(pg_conn *connection, struct pg_result *result);
    void drop();

    struct Finish
    {
        void operator()(pg_conn *connection) const;
    };
    const QString uri;
    std::unique_ptr<pg_conn, Finish> connection;
    // The name each statement is prepared under on this connection.
    QHash<QByteArray, QByteArray> prepared;
    bool isInTransaction = false;
    std::chrono::steady_clock::time_point nextAttempt;
};
