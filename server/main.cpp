#include "LeaderboardServer.h"
#include "LeaderboardStorage.h"
#include "OperatorCommand.h"
#include "ServerData.h"
#include "ServerLog.h"
#include "ServerOptions.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

int serve(LeaderboardStorage &storage, const ServerOptions &options)
{
    LeaderboardServer server(storage, options);
    QString problem;
    const quint16 port = server.listen(&problem);
    if (port == 0) {
        QTextStream(stderr) << "quorrin-server: cannot listen on " << options.address.toString() << ':'
                            << options.port << ": " << problem << Qt::endl;
        return 1;
    }
    // Whoever started the server learns the port here, the chosen one too.
    const QString address = options.address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(options.address.toString())
        : options.address.toString();
    QTextStream(stdout) << "Listening on " << address << ':' << port << Qt::endl;
    const TerminationSignals stopSignals([&server] { server.stop(&QCoreApplication::quit); });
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

    const std::unique_ptr<LeaderboardStorage> storage = ServerData::open(*options, &problem);
    if (!storage) {
        QTextStream(stderr) << "quorrin-server: " << problem << Qt::endl;
        return 1;
    }
    if (options->command == ServerOptions::Command::Serve)
        return serve(*storage, *options);
    return OperatorCommand::setHidden(*storage, options->playerName, options->command == ServerOptions::Command::Hide);
}
