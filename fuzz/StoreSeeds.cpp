// Writes the settings files the store's fuzz target starts from, made by
// the game's own code so they always have this build's layout: a fresh
// store after the first run, one holding every kind of value, and the
// files of other builds and programs the store has to tell apart.
//   fuzz_store_seeds OUTPUT_FOLDER PACKS_FOLDER

#include "Bundle.h"
#include "FirstRun.h"
#include "SettingsStore.h"
#include "SqliteConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <cstdio>
#include <initializer_list>

namespace {

bool runSql(const QString &path, std::initializer_list<const char *> statements)
{
    SqliteConnection connection;
    if (!connection.open(path))
        return false;
    for (const char *sql : statements) {
        if (!connection.execute(sql))
            return false;
    }
    return true;
}

bool writeFirstRun(const QString &path, const QString &packsFolder)
{
    SettingsStore store(path);
    FirstRun::runIfNeeded(store, Bundle({packsFolder}));
    return store.synchronize();
}

bool writeEveryKind(const QString &path)
{
    SettingsStore store(path);
    store.setBool(QStringLiteral("aBool"), true);
    store.setInteger(QStringLiteral("anInteger"), -2147483647 - 1);
    store.setFloat(QStringLiteral("aFloat"), 0.1f);
    store.setString(QStringLiteral("aString"), QStringLiteral("7.0.4 caf\u00e9 \U0001F4D6"));
    store.setString(QStringLiteral("aNumberAsText"), QStringLiteral(" 42 "));
    store.setDate(QStringLiteral("aDate"), QDateTime(QDate(2015, 1, 31), QTime(23, 59, 59, 999),
                                                     QTimeZone(-5 * 3600)));
    return store.synchronize();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: fuzz_store_seeds OUTPUT_FOLDER PACKS_FOLDER\n");
        return 2;
    }
    const QDir out(arguments.at(1));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    for (const QString &name : out.entryList(QDir::Files))
        QFile::remove(out.filePath(name));

    const bool written =
        writeFirstRun(out.filePath(QStringLiteral("first-run.sqlite")), arguments.at(2))
        && writeEveryKind(out.filePath(QStringLiteral("every-kind.sqlite")))
        && writeEveryKind(out.filePath(QStringLiteral("newer-version.sqlite")))
        && runSql(out.filePath(QStringLiteral("newer-version.sqlite")), {"PRAGMA user_version = 2"})
        && runSql(out.filePath(QStringLiteral("newer-layout.sqlite")),
                  {"PRAGMA application_id = 1364348499", "PRAGMA user_version = 3",
                   "CREATE TABLE preferences (name TEXT PRIMARY KEY, value)",
                   "INSERT INTO preferences VALUES ('userMoneyKEY', 80)"})
        && runSql(out.filePath(QStringLiteral("unmarked.sqlite")),
                  {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                   "INSERT INTO settings VALUES ('userMoneyKEY', 'int', 80), ('hasRunAppOnceKey', 'bool', 1), "
                   "('picture', 'data', x'89504e47')"})
        && runSql(out.filePath(QStringLiteral("foreign.sqlite")),
                  {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)", "INSERT INTO notes (text) VALUES ('hi')"});
    if (!written) {
        std::fprintf(stderr, "fuzz_store_seeds: could not write the seeds in %s\n", qUtf8Printable(out.path()));
        return 1;
    }
    return 0;
}
