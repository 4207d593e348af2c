#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PgSession;

// The statements quorrin-server runs for one score report, exactly as
// PostgreSQL logged them while a server of the bench's own reported one,
// turned into a pgbench script: the player's id and token hash and the
// value become variables, every other parameter stays what it was.
class ReportScript
{
public:
    struct Player
    {
        QByteArray playerId;
        QByteArray token;
    };

    // Needs a cluster that logs to a file (logging_collector) with the
    // prefix "@@%p@@ ", and a database the server's schema is in, holding
    // the players; none, with the problem, when the statements cannot be had.
    static std::optional<ReportScript> capture(PgSession &database, const QStringList &serverOptions,
                                               const QList<Player> &players, const QByteArray &leaderboardId,
                                               QString *problem);

    // Writes the script, and the table its clients find their players in
    // (client i plays players[i]).
    bool write(const QString &path, PgSession &database, QString *problem) const;

    QString protocol() const { return mode; }
    QStringList defines() const { return QStringList(constants) << QStringLiteral("found=0"); }
    // How many statements a report runs, and the script's text of them.
    int statementCount() const { return int(statements.size()); }
    QString text() const { return statements.join(QStringLiteral("\n")); }

private:
    QStringList statements;
    QStringList constants;
    QString mode;
    QList<Player> players;
    // How the log shows the token hash: a function of the token.
    enum class HashForm { ByteaHex, Hex, Base64, Base64Url } hashForm = HashForm::ByteaHex;
    static QByteArray hashIn(HashForm form, const QByteArray &token);
};
