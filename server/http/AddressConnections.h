#pragma once

#include <QHash>
#include <QHostAddress>

#include <mutex>

// How many connections each address holds open on the server, counted once
// for all of its worker threads, behind a mutex: the limit is the server's,
// whichever thread took each connection.
class AddressConnections
{
public:
    explicit AddressConnections(int perAddress);

    // Counts one more connection from the address; false, counting nothing,
    // when it holds as many as it may already.
    bool take(const QHostAddress &address);
    void release(const QHostAddress &address);
    int limit() const { return perAddress; }

private:
    const int perAddress;
    std::mutex mutex;
    QHash<QHostAddress, int> counts;
};
