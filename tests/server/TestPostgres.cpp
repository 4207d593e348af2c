/*
 * Builds a PostgreSQL cluster in a temporary folder and drives it through PostgreSQL's own
 * programs, run one at a time in a single QProcess. beginTool() launches a program and finish()
 * waits for it, works out whether the server is now up and keeps the reason for a failure; the
 * blocking calls are the two in a row. The constructor does not throw: it stops at the first step
 * that fails, leaving running false and the reason in trouble.
 */
#include "TestPostgres.h"

#include "PostgresConnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

TestPostgres::TestPostgres()
{
    if (!base.isValid()) {
        trouble = QStringLiteral("no temporary folder");
        return;
    }
    // The temporary folder belongs to root and is closed to others, so it must change hands before
    // initdb runs as postgres.
    if (isRoot()) {
        const passwd *owner = ::getpwnam("postgres");
        if (!owner || ::chown(QFile::encodeName(base.path()).constData(), owner->pw_uid, owner->pw_gid) != 0) {
            trouble = QStringLiteral("no postgres user to own the cluster");
            return;
        }
    }
    // Flushing to disk is skipped, as the cluster need not survive a crash of the machine, and the
    // C locale makes text sort alike on different machines.
    if (!runTool("initdb", {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), QStringLiteral("postgres"),
                            QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                            QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--nosync")}))
        return;
    QFile settings(QDir(dataFolder()).filePath(QStringLiteral("postgresql.conf")));
    if (!settings.open(QIODevice::Append)) {
        trouble = QStringLiteral("cannot write the cluster's settings");
        return;
    }
    // The socket in the cluster's own folder, and no TCP port at all; small,
    // as many such clusters run at once.
    settings.write(QStringLiteral("listen_addresses = ''\nunix_socket_directories = '%1'\n"
                                  "shared_buffers = 16MB\nmax_connections = 30\n")
                       .arg(base.path())
                       .toUtf8());
    // Writes out what is buffered, so that the server reads the new settings when it starts.
    settings.close();
    start();
}

TestPostgres::~TestPostgres()
{
    // Waits for a start or stop still under way, so that running is up to date. The folder is
    // removed after this body, by which time the server must have let go of it.
    finish();
    if (running)
        runTool("pg_ctl", {QStringLiteral("stop"), QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"),
                           QStringLiteral("immediate"), QStringLiteral("-w")});
}

QString TestPostgres::dataFolder() const
{
    return QDir(base.path()).filePath(QStringLiteral("data"));
}

QString TestPostgres::logFile() const
{
    return QDir(base.path()).filePath(QStringLiteral("server.log"));
}

QString TestPostgres::uri(const QString &database) const
{
    return QStringLiteral("postgresql:///%1?host=%2&user=postgres").arg(database, base.path());
}

// Connects to the postgres database, which initdb creates, because a session needs an existing
// one. The name goes in unquoted and PostgreSQL folds it to lower case, so pass it in lower case.
bool TestPostgres::createDatabase(const QString &name)
{
    PostgresConnection connection(uri(QStringLiteral("postgres")));
    QString problem;
    if (!connection.open(&problem)) {
        trouble = problem;
        return false;
    }
    // The name is the test's own, made of letters and digits.
    const PostgresResult made = connection.execute(QStringLiteral("CREATE DATABASE %1").arg(name).toUtf8().constData());
    if (!made.isOk())
        trouble = made.errorMessage();
    return made.isOk();
}

QStringList TestPostgres::stopArguments() const
{
    // A fast stop ends open sessions but shuts down in order, unlike the immediate one in the
    // destructor.
    return {QStringLiteral("stop"), QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("fast"),
            QStringLiteral("-w")};
}

QStringList TestPostgres::startArguments() const
{
    return {QStringLiteral("start"), QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"), logFile(),
            QStringLiteral("-w"), QStringLiteral("-s")};
}

bool TestPostgres::start()
{
    beginStart();
    return finish();
}

void TestPostgres::beginStop()
{
    startsIt = false;
    beginTool("pg_ctl", stopArguments());
}

void TestPostgres::beginStart()
{
    startsIt = true;
    beginTool("pg_ctl", startArguments());
}

bool TestPostgres::runTool(const char *name, const QStringList &arguments)
{
    beginTool(name, arguments);
    return finish();
}

// Finish one program before beginning the next: QProcess refuses to start while it is still
// running.
void TestPostgres::beginTool(const char *name, const QStringList &arguments)
{
    toolName = QLatin1String(name);
    const QString program = QDir(QStringLiteral(QUORRIN_POSTGRES_BINDIR)).filePath(toolName);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // Started from the cluster's folder: the postgres user may not enter
    // the one the test runs in.
    tool.setWorkingDirectory(base.path());
    if (isRoot())
        tool.start(QStringLiteral("runuser"),
                   QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                       + arguments);
    else
        tool.start(program, arguments);
}

bool TestPostgres::finish()
{
    const bool ended = QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 120000);
    const bool worked = ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    // A start that worked or a stop that failed leaves the server up: true == true and false ==
    // false both give true. The two mixed cases give false. Other programs, such as initdb, leave
    // the state alone.
    if (toolName == QLatin1String("pg_ctl"))
        running = worked == startsIt;
    if (worked)
        return true;
    QFile log(logFile());
    const QByteArray serverLog = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    // All three texts go into one arg() call, so a %1 or %2 inside the output is not taken for a
    // placeholder.
    trouble = QStringLiteral("%1 failed: %2\n%3")
                  .arg(toolName, QString::fromUtf8(tool.readAll()), QString::fromUtf8(serverLog));
    return false;
}
