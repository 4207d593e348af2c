/*
 * Picks a worker for each accepted connection by comparing the inboxes' loads, which other threads
 * may change meanwhile, so the choice is close rather than exact.
 */
#include "ConnectionDealer.h"

ConnectionDealer::ConnectionDealer(int workers)
{
    for (int i = 0; i < workers; ++i)
        inboxes.push_back(std::make_unique<ConnectionInbox>());
}

bool ConnectionDealer::passOn(int acceptedBy, qintptr connection)
{
    ConnectionInbox *fewest = &inbox(acceptedBy);
    for (const std::unique_ptr<ConnectionInbox> &other : inboxes) {
        // Strictly fewer: on a tie the worker that accepted keeps the connection.
        if (other->load() < fewest->load())
            fewest = other.get();
    }
    if (fewest == &inbox(acceptedBy)) {
        fewest->countOneMore();
        return false;
    }
    fewest->put(connection);
    return true;
}
