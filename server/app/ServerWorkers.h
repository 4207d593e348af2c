#pragma once

#include "ConnectionDealer.h"
#include "ServerAllowances.h"
#include "ServerOptions.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class ServerWorker;

// The server at work: one socket listening where the options say, and as
// many worker threads taking its connections as they ask, each on a
// database connection of its own, all under the same allowances.
class ServerWorkers : public QObject
{
    Q_OBJECT
public:
    explicit ServerWorkers(const ServerOptions &options);
    ~ServerWorkers() override;

    // Opens the storage of each worker, listens and starts them all; the
    // port listened on, or 0 with the problem.
    quint16 start(QString *problem);
    // Every worker stops taking connections, and only then does each finish
    // what it has taken; stopped follows when the last is done.
    void stop();

Q_SIGNALS:
    void stopped();

private:
    // Joins the workers once every one has ended, then says so.
    void lookForTheEnd();

    const ServerOptions options;
    ServerAllowances allowances;
    ConnectionDealer dealer;
    std::vector<std::unique_ptr<ServerWorker>> workers;
    QTimer *endLooker = nullptr;
    bool stopping = false;
};
