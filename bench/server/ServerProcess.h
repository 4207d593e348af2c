#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A quorrin-server process of the bench's own on 127.0.0.1, at a port it
// picks, with no rate limits: the load comes from one address and a few
// players. It is stopped with SIGTERM when the bench is done with it.
class ServerProcess
{
public:
    // environment: variables to add to the bench's own (PGOPTIONS, say).
    explicit ServerProcess(const QStringList &options, const QStringList &environment = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // 0 when the server did not start; its output then says why.
    quint16 port() const { return listeningPort; }
    QByteArray output() const;

private:
    QTemporaryDir data;
    QProcess process;
    quint16 listeningPort = 0;
};
