#pragma once

#include "ServerOptions.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class ConnectionDealer;
class LeaderboardStorage;
struct ServerAllowances;

// One of the server's worker threads: its own event loop, its own storage
// connection and its own LeaderboardServer, accepting connections from the
// one socket every worker listens on and serving those the dealer gives it.
// The thread is a std::thread, and the main thread asks it to stop through
// an atomic it looks at, never through Qt's events: the thread sanitizer
// sees std::thread, atomics and std::mutex, not Qt's own locks, and would
// report the events' memory as raced.
class ServerWorker
{
public:
    // The descriptor is the worker's own copy of the listening socket's;
    // the worker is the dealer's number `index`.
    ServerWorker(std::unique_ptr<LeaderboardStorage> storage, const ServerOptions &options,
                 ServerAllowances &allowances, ConnectionDealer &dealer, int index, qintptr descriptor);
    // Ends the thread, its connections closed, and waits for it.
    ~ServerWorker();
    ServerWorker(const ServerWorker &) = delete;
    ServerWorker &operator=(const ServerWorker &) = delete;

    // Starts the thread and waits until it serves; false with the problem.
    bool begin(QString *problem);
    // Returns once the worker takes no more connections; those taken go on.
    void stopListening();
    // Finishes the requests taken, then the thread stops serving.
    void stop();
    // The thread has stopped serving; it is then joined.
    bool hasEnded() const { return ended.load(); }
    void join();

private:
    // What the main thread asks, each step including the ones before it.
    enum Ask { Nothing, StopListening, Drain, Quit };
    void ask(Ask step);
    void serve();

    std::unique_ptr<LeaderboardStorage> storage;
    const ServerOptions options;
    ServerAllowances &allowances;
    ConnectionDealer &dealer;
    const int index;
    const qintptr descriptor;
    std::atomic<int> asked{Nothing};
    std::atomic<bool> ended{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = false;
    bool serving = false;
    bool listening = false;
    QString problem;
    std::thread thread;
};
