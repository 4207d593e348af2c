#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <vector>

// Where one worker is handed connections that another worker accepted, and
// how many connections it has to serve: those it serves and those waiting
// here. Any thread may put a connection in; only the worker takes them out,
// woken through a descriptor its event loop watches.
class ConnectionInbox
{
public:
    ConnectionInbox();
    // Closes the connections nobody took.
    ~ConnectionInbox();
    ConnectionInbox(const ConnectionInbox &) = delete;
    ConnectionInbox &operator=(const ConnectionInbox &) = delete;

    // Readable while connections wait.
    int wakeDescriptor() const { return wake; }
    void put(qintptr connection);
    std::vector<qintptr> takeAll();

    int load() const { return served.load(std::memory_order_relaxed); }
    void countOneMore() { served.fetch_add(1, std::memory_order_relaxed); }
    void countOneFewer() { served.fetch_sub(1, std::memory_order_relaxed); }

private:
    const int wake;
    std::mutex mutex;
    std::vector<qintptr> waiting;
    std::atomic<int> served{0};
};
