#pragma once

#include "ServerOptions.h"

#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

class GuardedTcpServer;
class LeaderboardStorage;
struct ServerAllowances;

// One of the server's worker threads: its own event loop, its own storage
// connection and its own LeaderboardServer, taking connections from the one
// socket every worker listens on.
class ServerWorker : public QThread
{
    Q_OBJECT
public:
    // The descriptor is the worker's own copy of the listening socket's.
    ServerWorker(std::unique_ptr<LeaderboardStorage> storage, const ServerOptions &options,
                 ServerAllowances &allowances, qintptr descriptor);
    // Ends the thread, its connections closed, and waits for it.
    ~ServerWorker() override;

    // Starts the thread and waits until it serves; false with the problem.
    bool begin(QString *problem);
    // Returns once the worker takes no more connections; those taken go on.
    void stopListening();
    // Finishes the requests taken, then the thread ends (finished).
    void stop();

protected:
    void run() override;

private:
    std::unique_ptr<LeaderboardStorage> storage;
    const ServerOptions options;
    ServerAllowances &allowances;
    const qintptr descriptor;
    // Set by the thread once it serves or has failed to, under the mutex:
    // the stopping calls reach the thread by name, through Qt's events,
    // and carry nothing of ours.
    std::mutex mutex;
    std::condition_variable readied;
    bool ready = false;
    bool serving = false;
    QString problem;
    GuardedTcpServer *listener = nullptr;
};
