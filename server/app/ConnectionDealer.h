#pragma once

#include "ConnectionInbox.h"

#include <memory>
#include <vector>

// Every worker accepts from the one listening socket, and the kernel wakes
// whichever it likes: left so, one worker may serve several busy
// connections one request at a time while another waits idle. So each
// connection accepted goes to the worker with the fewest to serve.
class ConnectionDealer
{
public:
    explicit ConnectionDealer(int workers);

    ConnectionInbox &inbox(int worker) { return *inboxes[std::size_t(worker)]; }
    // On the thread of the worker that accepted the connection: true when
    // it went to the inbox of a worker with fewer; false when the one that
    // accepted it serves the fewest, and keeps it.
    bool passOn(int acceptedBy, qintptr connection);

private:
    std::vector<std::unique_ptr<ConnectionInbox>> inboxes;
};
