#include "PostgresTransaction.h"

#include "PostgresConnection.h"

PostgresTransaction::PostgresTransaction(PostgresConnection &connection)
    : connection(connection)
    , open(connection.execute("BEGIN").isOk())
{
    connection.setInTransaction(open);
}

PostgresTransaction::~PostgresTransaction()
{
    if (open)
        connection.execute("ROLLBACK");
    connection.setInTransaction(false);
}

bool PostgresTransaction::commit()
{
    if (!open)
        return false;
    open = false;
    // Still in the transaction while it commits: a connection lost now is
    // not made again to commit nothing there.
    const PostgresResult done = connection.execute("COMMIT");
    connection.setInTransaction(false);
    // A transaction a statement failed in answers COMMIT with ROLLBACK.
    return done.isOk() && done.commandStatus() == "COMMIT";
}
