/*
 * Turns the statements that the PostgreSQL log shows for one score report into a pgbench script.
 * capture starts a server whose sessions log what they run, sends one report to warm it up and a
 * second with a recognisable value, and parses what the log gained from the second. Parameters are
 * recognised by their values and become variables or named constants. write works from what
 * capture found: it fills a table with the players and their token hashes, in the form the log
 * showed, and puts the statements in a file behind a lookup in that table.
 */
#include "ReportScript.h"

#include "BenchHttp.h"
#include "PgSession.h"
#include "ServerProcess.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {

// A statement PostgreSQL logged, with its parameters' values as it showed
// them (none for a parameter it showed as NULL).
struct Logged
{
    QString sql;
    bool named = false; // run from a statement prepared by name
    QList<std::optional<QString>> parameters;
};

// "$1 = 'a''b', $2 = NULL, ..." as values.
QList<std::optional<QString>> parameterValues(const QString &detail)
{
    QList<std::optional<QString>> values;
    // Group 2 is the value with its quotes and group 3 what stands between them, so a quoted
    // 'NULL' is not taken for a bare NULL. A doubled quote does not end the value: 'a''b' is read
    // whole and becomes a'b.
    static const QRegularExpression one(QStringLiteral("\\$(\\d+) = (NULL|'((?:[^']|'')*)')"));
    for (auto match = one.globalMatch(detail); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const qsizetype index = found.captured(1).toInt() - 1;
        // The list is indexed by parameter number less one. If $3 came first, the list would grow
        // to three empty entries before its value is stored.
        while (values.size() <= index)
            values.append(std::nullopt);
        if (found.captured(2) != QLatin1String("NULL"))
            values[index] = found.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return values;
}

// The log's entries: each begins with the prefix, and a statement of many
// lines goes on in the lines without one.
QList<Logged> loggedStatements(const QString &log)
{
    QList<Logged> statements;
    QStringList entries;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        // "@@412@@ LOG:  statement: BEGIN" is kept as "LOG:  statement: BEGIN". Lines ahead of the
        // first prefix have no entry to join and are dropped.
        if (line.startsWith(QLatin1String("@@")))
            entries.append(line.section(QLatin1String("@@ "), 1));
        else if (!entries.isEmpty())
            entries.last() += QLatin1Char('\n') + line;
    }
    static const QRegularExpression statement(QStringLiteral("^LOG:  statement: (.*)$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression execute(QStringLiteral("^LOG:  execute ([^:]+): (.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (const QString &entry : entries) {
        if (const QRegularExpressionMatch found = statement.match(entry); found.hasMatch()) {
            statements.append({found.captured(1).trimmed(), false, {}});
        } else if (const QRegularExpressionMatch found = execute.match(entry); found.hasMatch()) {
            // The log writes <unnamed> for a statement prepared without a name; another name marks
            // it as named, which later decides the pgbench protocol.
            statements.append({found.captured(2).trimmed(), found.captured(1) != QLatin1String("<unnamed>"), {}});
        } else if (entry.startsWith(QLatin1String("DETAIL:  parameters: ")) && !statements.isEmpty()) {
            // The values come in an entry of their own after the statement, so they go to the
            // statement read last.
            statements.last().parameters = parameterValues(entry);
        }
    }
    return statements;
}

// What the log file gains while work runs, once the logger has written it all.
template<class Work>
std::optional<QString> loggedDuring(const QString &path, Work work)
{
    // Reading starts at this offset, which leaves out what the log held before work ran.
    const qint64 before = QFileInfo(path).size();
    if (!work())
        return std::nullopt;
    qint64 size = -1;
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QThread::msleep(300);
        const qint64 now = QFileInfo(path).size();
        // The log counts as written when it has grown and two looks in a row give the same size:
        // from 1000 bytes, sizes of 1400, 1900 and 1900 end the wait at the third look. After 5
        // seconds the wait ends anyway, and whatever is there is read.
        if (now == size && now > before)
            break;
        size = now;
    }
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly) || !log.seek(before))
        return std::nullopt;
    return QString::fromUtf8(log.readAll());
}

QByteArray scoreBody(const QByteArray &leaderboardId, qint64 value)
{
    return "{\"leaderboardId\":\"" + leaderboardId + "\",\"value\":" + QByteArray::number(value) + '}';
}

} // namespace

QByteArray ReportScript::hashIn(HashForm form, const QByteArray &token)
{
    // SHA-256 gives 32 bytes, so the text is 64 hex digits (with \x before them for ByteaHex), 44
    // characters of padded Base64, or 43 of the URL form without padding. The forms therefore
    // cannot be told from the token alone; capture compares them with the log.
    const QByteArray hash = QCryptographicHash::hash(token, QCryptographicHash::Sha256);
    switch (form) {
    case HashForm::ByteaHex:
        return "\\x" + hash.toHex();
    case HashForm::Hex:
        return hash.toHex();
    case HashForm::Base64:
        return hash.toBase64();
    case HashForm::Base64Url:
        return hash.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    }
    return {};
}

std::optional<ReportScript> ReportScript::capture(PgSession &database, const QStringList &serverOptions,
                                                  const QList<Player> &players, const QByteArray &leaderboardId,
                                                  QString *problem)
{
    const std::optional<QByteArray> file = database.value("SELECT pg_current_logfile()");
    const std::optional<QByteArray> folder = database.value("SELECT current_setting('data_directory')");
    if (!file || file->isEmpty() || !folder) {
        *problem = QStringLiteral("PostgreSQL does not log to a file (logging_collector): %1").arg(database.problem());
        return std::nullopt;
    }
    // PostgreSQL gives a path relative to its data directory unless its log directory is set as an
    // absolute one.
    const QString logPath = QFileInfo(*file).isAbsolute()
        ? QString::fromUtf8(*file)
        : QString::fromUtf8(*folder) + QLatin1Char('/') + QString::fromUtf8(*file);

    // A server of its own, whose sessions alone log what they run.
    ServerProcess server(serverOptions, {QStringLiteral("PGOPTIONS=-c log_statement=all -c log_parameter_max_length=-1")});
    if (server.port() == 0) {
        *problem = QStringLiteral("the logging server did not start: %1").arg(QString::fromUtf8(server.output()));
        return std::nullopt;
    }
    BenchHttp http(server.port(), std::chrono::seconds(10));
    // players must not be empty. The first one makes both reports, and the log is searched for its
    // id and token hash.
    const Player &player = players.first();
    // The first report may prepare what the later ones reuse.
    if (http.exchange("POST", "/scores", scoreBody(leaderboardId, 1), player.token).status != 200) {
        *problem = QStringLiteral("the logging server did not take a report");
        return std::nullopt;
    }
    // A value to find again among the logged parameters. It differs from the warm-up report's 1
    // and lies in the range that the script draws its values from.
    constexpr qint64 marked = 1234567891;
    const std::optional<QString> log = loggedDuring(logPath, [&] {
        return http.exchange("POST", "/scores", scoreBody(leaderboardId, marked), player.token).status == 200;
    });
    if (!log) {
        *problem = QStringLiteral("no log of a report in %1").arg(logPath);
        return std::nullopt;
    }

    ReportScript script;
    script.players = players;
    bool foundHash = false;
    bool foundValue = false;
    const QList<Logged> logged = loggedStatements(*log);
    // The form of the token hash is the one some parameter shows.
    for (const HashForm form : {HashForm::ByteaHex, HashForm::Hex, HashForm::Base64, HashForm::Base64Url}) {
        const QString hash = QString::fromLatin1(hashIn(form, player.token));
        for (const Logged &statement : logged) {
            if (statement.parameters.contains(hash)) {
                script.hashForm = form;
                foundHash = true;
            }
        }
        if (foundHash)
            break;
    }
    bool anyNamed = false;
    bool anyBound = false;
    for (const Logged &statement : logged) {
        QString sql = statement.sql;
        anyNamed = anyNamed || statement.named;
        anyBound = anyBound || !statement.parameters.isEmpty();
        for (qsizetype i = statement.parameters.size() - 1; i >= 0; --i) {
            const std::optional<QString> &value = statement.parameters[i];
            QString variable;
            // A NULL has no text to define a variable with, so the keyword itself goes into the
            // statement.
            if (!value) {
                variable = QStringLiteral("NULL");
            } else if (*value == QString::fromLatin1(player.playerId)) {
                variable = QStringLiteral(":player_id");
            } else if (foundHash && *value == QString::fromLatin1(hashIn(script.hashForm, player.token))) {
                variable = QStringLiteral(":token_hash");
            } else if (*value == QString::number(marked)) {
                variable = QStringLiteral(":value");
                foundValue = true;
            } else {
                // Named after its place, statements counting from 0 and parameters from 1: the
                // second parameter of the third statement is s2p2. The name and value reach
                // pgbench through defines().
                const QString name = QStringLiteral("s%1p%2").arg(script.statements.size()).arg(i + 1);
                script.constants.append(name + QLatin1Char('=') + *value);
                variable = QLatin1Char(':') + name;
            }
            // The lookahead keeps $1 from matching the beginning of $12.
            sql.replace(QRegularExpression(QStringLiteral("\\$%1(?!\\d)").arg(i + 1)), variable);
        }
        // pgbench ends an SQL command at its semicolon; without one, two logged statements would
        // run together.
        script.statements.append(sql.endsWith(QLatin1Char(';')) ? sql : sql + QLatin1Char(';'));
    }
    // A script without both variables would repeat the captured value or token hash in every
    // transaction, so it is refused.
    if (script.statements.isEmpty() || !foundValue || !foundHash) {
        *problem = QStringLiteral("the log of a report shows no statement with its value and token hash:\n%1").arg(*log);
        return std::nullopt;
    }
    // The protocol holds for the whole pgbench run, so one named statement is enough for prepared
    // and, failing that, one parameter is enough for extended.
    script.mode = anyNamed ? QStringLiteral("prepared") : anyBound ? QStringLiteral("extended") : QStringLiteral("simple");
    return script;
}

bool ReportScript::write(const QString &path, PgSession &database, QString *problem) const
{
    // The bench's own schema, apart from the server's.
    if (!database.execute("SET client_min_messages = warning")
        || !database.execute("CREATE SCHEMA IF NOT EXISTS quorrin_bench")
        || !database.execute("DROP TABLE IF EXISTS quorrin_bench.client")
        || !database.execute("CREATE TABLE quorrin_bench.client (client_id integer PRIMARY KEY, player_id text NOT NULL,"
                             " token_hash text NOT NULL)")) {
        *problem = database.problem();
        return false;
    }
    // pgbench numbers its clients from 0 and the script selects by :client_id, so row i has to
    // hold players[i]. There must be at least as many players as clients, since \gset fails when
    // the lookup finds no row.
    for (qsizetype i = 0; i < players.size(); ++i) {
        if (!database.execute("INSERT INTO quorrin_bench.client VALUES ($1, $2, $3)",
                              {QByteArray::number(i), players[i].playerId, hashIn(hashForm, players[i].token)})) {
            *problem = database.problem();
            return false;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *problem = file.errorString();
        return false;
    }
    // Each client finds its player once, on its first transaction; the
    // variables then last as long as the client ("found" starts at 0 for
    // every client: defines() gives it).
    const QString script = QStringLiteral("\\set value random(0, 2147483647)\n"
                                          "\\if :found = 0\n"
                                          "SELECT player_id, token_hash, 1 AS found FROM quorrin_bench.client"
                                          " WHERE client_id = :client_id \\gset\n"
                                          "\\endif\n")
        + statements.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return file.write(script.toUtf8()) > 0;
}
