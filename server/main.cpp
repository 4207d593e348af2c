#include "LeaderboardStorage.h"
#include "OperatorCommand.h"
#include "ServerData.h"
#include "ServerLog.h"
#include "ServerOptions.h"
#include "ServerWorkers.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

int serve(const ServerOptions &options)
{
    ServerWorkers workers(options);
    QString problem;
    const quint16 port = workers.start(&problem);
    if (port == 0) {
        QTextStream(stderr) << "quorrin-server: " << problem << Qt::endl;
        return 1;
    }
    // Whoever started the server learns the port here, the chosen one too.
    const QString address = options.address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(options.address.toString())
        : options.address.toString();
    QTextStream(stdout) << "Listening on " << address << ':' << port << Qt::endl;
    QObject::connect(&workers, &ServerWorkers::stopped, &QCoreApplication::quit);
    const TerminationSignals stopSignals([&workers] { workers.stop(); });
    const int exitCode = QCoreApplication::exec();
    qCInfo(lcServer, "Stopped");
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorrin-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORRIN_VERSION));

    QString problem;
    const std::optional<ServerOptions> options = ServerOptions::parse(app.arguments().mid(1), &problem);
    if (!options) {
        QTextStream(stderr) << "quorrin-server: " << problem << '\n' << ServerOptions::usage() << Qt::flush;
        return 2;
    }
    switch (options->command) {
    case ServerOptions::Command::Help:
        QTextStream(stdout) << ServerOptions::usage() << Qt::flush;
        return 0;
    case ServerOptions::Command::Version:
        QTextStream(stdout) << "quorrin-server " << QUORRIN_VERSION << Qt::endl;
        return 0;
    default:
        break;
    }

    if (options->command == ServerOptions::Command::Serve)
        return serve(*options);
    const std::unique_ptr<LeaderboardStorage> storage = ServerData::open(*options, &problem);
    if (!storage) {
        QTextStream(stderr) << "quorrin-server: " << problem << Qt::endl;
        return 1;
    }
    return OperatorCommand::setHidden(*storage, options->playerName, options->command == ServerOptions::Command::Hide);
}
