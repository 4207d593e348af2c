#pragma once

#include "ServerOptions.h"

#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class GuardedTcpServer;
class LeaderboardStorage;
class QEventLoop;
struct ServerAllowances;

// One of the server's worker threads: its own event loop, its own storage
// connection and its own LeaderboardServer, taking connections from the one
// socket every worker listens on. The thread is a std::thread, whose start
// and join the thread sanitizer sees, as it does not see QThread's.
class ServerWorker
{
public:
    // The descriptor is the worker's own copy of the listening socket's;
    // whenEnded is told by name, on its own thread, when the worker's
    // thread has stopped serving.
    ServerWorker(std::unique_ptr<LeaderboardStorage> storage, const ServerOptions &options,
                 ServerAllowances &allowances, qintptr descriptor, QObject *whenEnded, const char *endedMethod);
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

private:
    void serve();

    std::unique_ptr<LeaderboardStorage> storage;
    const ServerOptions options;
    ServerAllowances &allowances;
    const qintptr descriptor;
    QObject *whenEnded;
    const char *endedMethod;
    // Set by the thread under the mutex. The stopping calls reach the
    // thread by name, through Qt's events, and carry nothing of ours.
    std::mutex mutex;
    std::condition_variable readied;
    bool ready = false;
    bool serving = false;
    bool ended = false;
    QString problem;
    GuardedTcpServer *listener = nullptr;
    QEventLoop *loop = nullptr;
    std::thread thread;
};
