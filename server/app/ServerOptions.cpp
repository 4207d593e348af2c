#include "ServerOptions.h"

#include "PostgresConnection.h"

#include <QStandardPaths>

namespace {

// "ADDRESS:PORT", the address in brackets when it is IPv6.
bool readListen(const QString &text, QHostAddress *address, quint16 *port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool isNumber = false;
    const uint number = text.mid(colon + 1).toUInt(&isNumber);
    if (!isNumber || number > 65535 || !address->setAddress(host))
        return false;
    *port = quint16(number);
    return true;
}

// A whole number from lowest to highest, or none.
std::optional<int> readNumber(const QString &text, int lowest, int highest)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

} // namespace

QString ServerOptions::usage()
{
    return QStringLiteral(
        "usage: quorrin-server [--listen ADDRESS:PORT] [--data DIR | --database URI]\n"
        "                      [--workers N] [--rate-per-address N] [--rate-per-player N]\n"
        "                      [--request-timeout SECONDS]\n"
        "       quorrin-server [--data DIR | --database URI] hide NAME     take a player off every board\n"
        "       quorrin-server [--data DIR | --database URI] unhide NAME   put them back\n"
        "       quorrin-server --help | --version\n"
        "\n"
        "  --listen ADDRESS:PORT     where to take HTTP requests (default 127.0.0.1:%1;\n"
        "                            [::1]:%1 for IPv6; port 0 picks a free one)\n"
        "  --data DIR                the folder of the SQLite database (default %2)\n"
        "  --database URI            keep the records in PostgreSQL instead: a libpq connection\n"
        "                            URI, postgresql://USER@HOST:PORT/DBNAME?PARAM=VALUE; the PG*\n"
        "                            environment variables (PGHOST, PGPORT, PGUSER, PGPASSWORD,\n"
        "                            PGDATABASE, ...) fill in what it leaves out, so\n"
        "                            postgresql:// alone uses them all. Several servers may\n"
        "                            share one database\n"
        "  --workers N               threads serving requests side by side, each with its own\n"
        "                            connection to the database, on one listening socket\n"
        "                            (default 1, at most %6); the rate and connection limits\n"
        "                            are the whole server's, not each thread's\n"
        "  --rate-per-address N      requests a minute one address may make (default %3; 0: no limit)\n"
        "  --rate-per-player N       requests a minute one signed-in player may make (default %4)\n"
        "  --request-timeout SECONDS time for a request to arrive whole, and for an idle\n"
        "                            connection to stay open (default %5)\n")
        .arg(defaultPort)
        .arg(defaultDataFolder())
        .arg(RequestGate::Limits().perAddressPerMinute)
        .arg(RequestGate::Limits().perPlayerPerMinute)
        .arg(std::chrono::duration_cast<std::chrono::seconds>(ConnectionLimits().requestTimeout).count())
        .arg(mostWorkers);
}

QString ServerOptions::defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::optional<ServerOptions> ServerOptions::parse(const QStringList &arguments, QString *problem)
{
    ServerOptions options;
    options.dataFolder = defaultDataFolder();
    QStringList words;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.command = Command::Help;
            return options;
        }
        if (argument == QLatin1String("--version")) {
            options.command = Command::Version;
            return options;
        }
        // After "--" everything is a word: a name may begin with dashes.
        if (argument == QLatin1String("--")) {
            words += arguments.mid(i + 1);
            break;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            words.append(argument);
            continue;
        }
        if (i + 1 == arguments.size()) {
            *problem = QStringLiteral("%1 needs a value").arg(argument);
            return std::nullopt;
        }
        const QString value = arguments.at(++i);
        bool valid = true;
        if (argument == QLatin1String("--listen")) {
            valid = readListen(value, &options.address, &options.port);
        } else if (argument == QLatin1String("--data")) {
            options.dataFolder = value;
        } else if (argument == QLatin1String("--database")) {
            QString why;
            if (!PostgresConnection::isUri(value, &why)) {
                // The URI may hold a password: it is not repeated.
                *problem = QStringLiteral("--database takes a postgresql:// connection URI: %1").arg(why);
                return std::nullopt;
            }
            options.databaseUri = value;
        } else if (argument == QLatin1String("--rate-per-address") || argument == QLatin1String("--rate-per-player")) {
            const std::optional<int> rate = readNumber(value, 0, 1000000);
            valid = rate.has_value();
            (argument == QLatin1String("--rate-per-address") ? options.rates.perAddressPerMinute
                                                              : options.rates.perPlayerPerMinute) = rate.value_or(0);
        } else if (argument == QLatin1String("--workers")) {
            const std::optional<int> workers = readNumber(value, 1, mostWorkers);
            valid = workers.has_value();
            options.workers = workers.value_or(1);
        } else if (argument == QLatin1String("--request-timeout")) {
            const std::optional<int> seconds = readNumber(value, 1, 3600);
            valid = seconds.has_value();
            options.connections.requestTimeout = std::chrono::seconds(seconds.value_or(1));
        } else {
            *problem = QStringLiteral("unknown option \"%1\"").arg(argument);
            return std::nullopt;
        }
        if (!valid) {
            *problem = QStringLiteral("%1 cannot be \"%2\"").arg(argument, value);
            return std::nullopt;
        }
    }
    if (words.isEmpty())
        return options;
    const QString &command = words.first();
    if ((command == QLatin1String("hide") || command == QLatin1String("unhide")) && words.size() == 2) {
        options.command = command == QLatin1String("hide") ? Command::Hide : Command::Unhide;
        options.playerName = words.at(1);
        return options;
    }
    *problem = command == QLatin1String("hide") || command == QLatin1String("unhide")
        ? QStringLiteral("%1 takes one player's name (quote a name with spaces)").arg(command)
        : QStringLiteral("unknown command \"%1\"").arg(command);
    return std::nullopt;
}
