#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

struct pg_conn;

// The bench's own connection to the PostgreSQL the server uses, found as
// libpq finds it (the PG* variables): for loading rows, reading settings
// and timing a lookup beside the server's.
class PgSession
{
public:
    PgSession();
    ~PgSession();
    PgSession(const PgSession &) = delete;
    PgSession &operator=(const PgSession &) = delete;

    bool isOpen() const;
    QString problem() const { return lastProblem; }

    // Runs a statement (parameters bound as text); false with the problem.
    bool execute(const QByteArray &sql, const QByteArrayList &parameters = {});
    // The first column of the first row, or none with the problem.
    std::optional<QByteArray> value(const QByteArray &sql, const QByteArrayList &parameters = {});

private:
    pg_conn *connection = nullptr;
    QString lastProblem;
};
