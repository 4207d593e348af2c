/*
 * Runs statements one at a time over a single libpq connection, opened by the constructor and held
 * until destruction. Both execute and value go through run, which hands back a result for them to
 * clear, or null after recording the problem. A later success leaves that problem in place.
 */
#include "PgSession.h"

#include <libpq-fe.h>

#include <vector>

namespace {

// Runs the statement; the result, or null with the problem kept.
PGresult *run(PGconn *connection, const QByteArray &sql, const QByteArrayList &parameters, QString *problem)
{
    std::vector<const char *> values;
    // These pointers borrow the parameters' own bytes, and libpq reads each as text up to its
    // first NUL.
    for (const QByteArray &parameter : parameters)
        values.push_back(parameter.constData());
    PGresult *result = PQexecParams(connection, sql.constData(), int(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    *problem = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    PQclear(result);
    return nullptr;
}

} // namespace

PgSession::PgSession()
    : connection(PQconnectdb(""))
{
    if (!isOpen())
        lastProblem = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

PgSession::~PgSession()
{
    PQfinish(connection);
}

bool PgSession::isOpen() const
{
    return PQstatus(connection) == CONNECTION_OK;
}

bool PgSession::execute(const QByteArray &sql, const QByteArrayList &parameters)
{
    PGresult *result = run(connection, sql, parameters, &lastProblem);
    // PQclear accepts null, so a failed run needs no branch; afterwards the pointer is only
    // compared.
    PQclear(result);
    return result != nullptr;
}

std::optional<QByteArray> PgSession::value(const QByteArray &sql, const QByteArrayList &parameters)
{
    PGresult *result = run(connection, sql, parameters, &lastProblem);
    if (!result)
        return std::nullopt;
    std::optional<QByteArray> first;
    // An SQL NULL comes out as an empty value, not as none. The bytes are copied because PQclear
    // frees them.
    if (PQntuples(result) > 0 && PQnfields(result) > 0)
        first = QByteArray(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0));
    else
        lastProblem = QStringLiteral("no row");
    PQclear(result);
    return first;
}
