/*
 * Passes connections between threads through a locked list, with an eventfd that wakes the worker
 * taking them.
 */
#include "ConnectionInbox.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

ConnectionInbox::ConnectionInbox()
    : wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

ConnectionInbox::~ConnectionInbox()
{
    for (const qintptr connection : waiting)
        ::close(int(connection));
    if (wake >= 0)
        ::close(wake);
}

void ConnectionInbox::put(qintptr connection)
{
    // Counted before it can be taken, so load() never misses a waiting connection.
    countOneMore();
    {
        const std::lock_guard lock(mutex);
        waiting.push_back(connection);
    }
    const std::uint64_t one = 1;
    static_cast<void>(::write(wake, &one, sizeof one));
}

std::vector<qintptr> ConnectionInbox::takeAll()
{
    std::uint64_t count = 0;
    // Reset before the list is emptied: a put in between leaves the descriptor readable, so its
    // wake-up is not lost.
    static_cast<void>(::read(wake, &count, sizeof count));
    const std::lock_guard lock(mutex);
    return std::exchange(waiting, {});
}
