#pragma once

class PostgresConnection;

// One transaction on a connection: begun when made, rolled back when it
// ends uncommitted, so that a write either happens whole or not at all.
class PostgresTransaction
{
public:
    explicit PostgresTransaction(PostgresConnection &connection);
    ~PostgresTransaction();
    PostgresTransaction(const PostgresTransaction &) = delete;
    PostgresTransaction &operator=(const PostgresTransaction &) = delete;

    // Whether it began.
    bool isOpen() const { return open; }
    // True only when the server committed it; nothing was changed otherwise.
    bool commit();

private:
    PostgresConnection &connection;
    bool open = false;
};
