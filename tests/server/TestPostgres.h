#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throwaway PostgreSQL cluster for one test, made with initdb in a
// temporary folder and reached only through a socket in that folder: no
// port is taken, so tests running side by side never meet. Under root its
// programs run as the postgres user, as PostgreSQL insists. Stopped and
// removed at the end.
class TestPostgres
{
public:
    TestPostgres();
    ~TestPostgres();
    TestPostgres(const TestPostgres &) = delete;
    TestPostgres &operator=(const TestPostgres &) = delete;

    bool isRunning() const { return running; }
    // Why it is not running, with the server's log.
    QString problem() const { return trouble; }
    // The folder holding the cluster's files and its socket.
    QString folder() const { return base.path(); }

    // A connection URI for one of its databases.
    QString uri(const QString &database) const;
    bool createDatabase(const QString &name);

    // Starts the server (again).
    bool start();
    // Stops the server, ending the sessions it has, or starts it again:
    // begun and left to run while the test goes on; finish() waits for it
    // and says whether it worked.
    void beginStop();
    void beginStart();
    // Looks without waiting: the test may run no event loop meanwhile.
    bool isBusy() { return !tool.waitForFinished(0) && tool.state() != QProcess::NotRunning; }
    bool finish();

private:
    // Runs one of PostgreSQL's programs to its end; false, noted, when it
    // failed.
    bool runTool(const char *name, const QStringList &arguments);
    void beginTool(const char *name, const QStringList &arguments);
    QStringList stopArguments() const;
    QStringList startArguments() const;
    QString dataFolder() const;
    QString logFile() const;

    QTemporaryDir base;
    QProcess tool;
    QString toolName;
    bool startsIt = false;
    bool running = false;
    QString trouble;
};
