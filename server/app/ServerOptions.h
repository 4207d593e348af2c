#pragma once

#include "ConnectionLimits.h"
#include "RequestGate.h"

#include <QHostAddress>
#include <QStringList>

#include <optional>

// The command line: serve (the default), or hide or unhide a player.
struct ServerOptions
{
    static constexpr quint16 defaultPort = 8477;
    static constexpr int mostWorkers = 64;

    enum class Command {
        Serve,
        Hide,
        Unhide,
        Help,
        Version,
    };

    Command command = Command::Serve;
    QString playerName;
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 port = defaultPort;
    QString dataFolder;
    // A PostgreSQL connection URI; empty for the SQLite file in dataFolder.
    QString databaseUri;
    // Threads serving requests side by side, each on its own database
    // connection.
    int workers = 1;
    RequestGate::Limits rates;
    ConnectionLimits connections;

    static QString usage();
    // The options, or none with the problem in words.
    static std::optional<ServerOptions> parse(const QStringList &arguments, QString *problem);
    // The folder the data lives in when --data is not given.
    static QString defaultDataFolder();
};
