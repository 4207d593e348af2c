/*
 * Keeps one libpq connection usable across failures and runs statements on it. run() and execute()
 * first ask isConnected(), which connects again when there is no connection, no transaction is
 * open and the pause after a failed attempt is over. Statement results pass through resultOf(),
 * which drops the connection once libpq reports it bad. The map of prepared names holds for one
 * session only, so it is emptied whenever that session is replaced or dropped.
 */
#include "PostgresConnection.h"

#include "StorageLog.h"

#include <libpq-fe.h>

#include <vector>

namespace {

// What the server says beside its answers ("relation already exists,
// skipping") is no failure: kept for whoever reads the debug log.
void noteNotice(void *, const char *message)
{
    qCDebug(lcStorage, "%s", QByteArray(message).trimmed().constData());
}

QString connectionProblem(pg_conn *connection)
{
    // libpq hands back a null connection only when it cannot allocate one, and then there is no
    // object to ask for a message.
    return connection ? QString::fromUtf8(PQerrorMessage(connection)).trimmed()
                      : QStringLiteral("out of memory");
}

} // namespace

void PostgresConnection::Finish::operator()(pg_conn *connection) const
{
    // A connection whose attempt failed still has to be finished, so the deleter runs for those
    // too.
    PQfinish(connection);
}

PostgresConnection::PostgresConnection(QString uri)
    : uri(std::move(uri))
{
}

PostgresConnection::~PostgresConnection() = default;

bool PostgresConnection::isUri(const QString &text, QString *problem)
{
    // PQconninfoParse() also takes "key=value" strings, so the scheme is checked first.
    if (!text.startsWith(QLatin1String("postgresql://")) && !text.startsWith(QLatin1String("postgres://"))) {
        *problem = QStringLiteral("it is no postgresql:// URI");
        return false;
    }
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(text.toUtf8().constData(), &error);
    if (!options) {
        *problem = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("out of memory");
        // The message is libpq's own allocation, already copied above; freeing null does nothing.
        PQfreemem(error);
        return false;
    }
    PQconninfoFree(options);
    return true;
}

bool PostgresConnection::open(QString *problem)
{
    return connect(problem);
}

bool PostgresConnection::isConnected()
{
    // A held connection counts as connected without asking the server; a dead one shows only when
    // a statement fails on it.
    if (connection)
        return true;
    // A new session would know nothing of the open transaction's earlier statements, and the rest
    // would run outside it.
    if (isInTransaction || std::chrono::steady_clock::now() < nextAttempt)
        return false;
    QString problem;
    if (connect(&problem)) {
        qCInfo(lcStorage, "Connected again to %s", qUtf8Printable(description()));
        return true;
    }
    qCWarning(lcStorage, "Cannot connect to the database: %s", qUtf8Printable(problem));
    return false;
}

bool PostgresConnection::connect(QString *problem)
{
    const QByteArray uriBytes = uri.toUtf8();
    const QByteArray timeout = QByteArray::number(qint64(connectTimeout.count()));
    // A peer that stops answering over TCP is given up after the longest a
    // statement may take, and a little more.
    const QByteArray unanswered =
        QByteArray::number(qint64(std::chrono::milliseconds(statementTimeout + connectTimeout).count()));
    // Given before the URI, so that what the URI says wins; the environment's
    // timeout wins too.
    std::vector<const char *> keywords{"application_name", "tcp_user_timeout", "dbname"};
    // The arrays hold bare pointers, so the byte arrays above must live until the connect call
    // returns. The unanswered bound is 10 s plus 5 s, given as 15000 because tcp_user_timeout
    // counts milliseconds, while connect_timeout counts seconds.
    std::vector<const char *> values{"quorrin-server", unanswered.constData(), uriBytes.constData()};
    // A keyword passed here would beat the environment, so the default is added only when the
    // variable is empty. It goes ahead of dbname because the last value of a repeated keyword
    // wins.
    if (qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT")) {
        keywords.insert(keywords.begin(), "connect_timeout");
        values.insert(values.begin(), timeout.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    prepared.clear();
    // The final 1 lets libpq expand the URI given as dbname; without it the URI would be taken as
    // a plain database name.
    connection.reset(PQconnectdbParams(keywords.data(), values.data(), 1));
    if (connection)
        PQsetNoticeProcessor(connection.get(), noteNotice, nullptr);
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK || !setUpSession(problem)) {
        if (problem->isEmpty())
            *problem = connectionProblem(connection.get());
        connection.reset();
        // Set after setUpSession(), because a connection lost there goes through drop(), which
        // clears the pause.
        nextAttempt = std::chrono::steady_clock::now() + reconnectPause;
        return false;
    }
    return true;
}

bool PostgresConnection::setUpSession(QString *problem)
{
    problem->clear();
    // Times are read back in one form, in UTC. A statement that runs too long
    // is ended, unless the operator chose a bound of their own; and every
    // commit reaches the disk before it is acknowledged, whatever the
    // server's default.
    const QByteArray setUp =
        "SET TimeZone = 'UTC'; SET DateStyle = 'ISO'; "
        "SELECT set_config('statement_timeout', '"
        + QByteArray::number(qint64(std::chrono::milliseconds(statementTimeout).count()))
        + "', false) WHERE current_setting('statement_timeout') = '0'; "
          "SELECT set_config('synchronous_commit', 'on', false) WHERE current_setting('synchronous_commit') = 'off'";
    // PQexec() stops at the first statement that fails and returns the last result, so one check
    // covers the whole script.
    const PostgresResult done = resultOf(connection.get(), PQexec(connection.get(), setUp.constData()));
    if (!done.isOk())
        *problem = done.errorMessage();
    return done.isOk();
}

QString PostgresConnection::description() const
{
    if (!connection)
        return QStringLiteral("the database");
    pg_conn *c = connection.get();
    // One arg() call with all four values fills the places in a single pass, so a "%2" inside a
    // database name is left alone.
    return QStringLiteral("database %1 on %2 port %3 as %4")
        .arg(QString::fromUtf8(PQdb(c)), QString::fromUtf8(PQhost(c)), QString::fromUtf8(PQport(c)),
             QString::fromUtf8(PQuser(c)));
}

PostgresResult PostgresConnection::run(const char *sql, const PostgresParameters &parameters)
{
    if (!isConnected())
        return PostgresResult(QStringLiteral("the database does not answer"));
    pg_conn *c = connection.get();
    const QByteArray statement(sql);
    auto name = prepared.constFind(statement);
    if (name == prepared.constEnd()) {
        // Names follow the map's size: q1, then q2. Entries are added only after a successful
        // prepare and removed only all together, so a name is not used twice in one session.
        const QByteArray newName = "q" + QByteArray::number(prepared.size() + 1);
        // The first call fixes the parameter types for this text, so later calls with the same
        // text must pass the same types.
        PostgresResult made =
            resultOf(c, PQprepare(c, newName.constData(), sql, parameters.count(), parameters.types()));
        if (!made.isOk()) {
            qCWarning(lcStorage, "Cannot prepare a statement: %s", qUtf8Printable(made.errorMessage()));
            return made;
        }
        name = prepared.insert(statement, newName);
    }
    // The last argument, 0, asks for results in text form.
    PostgresResult result = resultOf(c, PQexecPrepared(c, name->constData(), parameters.count(),
                                                       parameters.valuePointers(), parameters.lengths(),
                                                       parameters.formats(), 0));
    if (!result.isOk())
        qCWarning(lcStorage, "A statement failed (%s): %s", result.errorState().constData(),
                  qUtf8Printable(result.errorMessage()));
    return result;
}

PostgresResult PostgresConnection::execute(const char *sql)
{
    if (!isConnected())
        return PostgresResult(QStringLiteral("the database does not answer"));
    PostgresResult result = resultOf(connection.get(), PQexec(connection.get(), sql));
    if (!result.isOk())
        qCWarning(lcStorage, "A statement failed (%s): %s", result.errorState().constData(),
                  qUtf8Printable(result.errorMessage()));
    return result;
}

PostgresResult PostgresConnection::resultOf(pg_conn *c, pg_result *handed)
{
    // The error text is copied before drop() can free the connection it belongs to. An SQL error
    // on a live connection leaves the connection in place.
    PostgresResult result(handed, connectionProblem(c));
    if (!result.isOk() && PQstatus(c) == CONNECTION_BAD)
        drop();
    return result;
}

void PostgresConnection::drop()
{
    // Logged before the reset, since description() reads the names from the connection.
    qCWarning(lcStorage, "Lost the connection to %s; connecting again at a later call", qUtf8Printable(description()));
    connection.reset();
    prepared.clear();
    // The clock's epoch is long past, so the next call outside a transaction tries to connect at
    // once.
    nextAttempt = std::chrono::steady_clock::time_point();
}
