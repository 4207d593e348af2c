#include "SqliteConnection.h"

#include "PlatformLog.h"
#include "PrivateFile.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace {

// SQLite reads the store, its log and its shared memory, and a rollback
// journal where one was left.
constexpr const char *storeAndCompanions[] = {"", "-wal", "-shm", "-journal"};
constexpr const char *storeAlone[] = {""};

} // namespace

SqliteConnection::~SqliteConnection()
{
    close();
}

bool SqliteConnection::open(const QString &path, std::chrono::milliseconds busyTimeout)
{
    close();
    if (refuseUnlessRegular(path, storeAndCompanions))
        return false;
    // SQLite would make a missing store with the process's umask, and gives
    // its log and shared memory the store's own permissions: made here, all
    // three are the player's alone. A name already taken, or a folder where
    // nothing can be made, is left to SQLite to open or to report.
    QFile made;
    QString notMade;
    PrivateFile::createNew(made, path, &notMade);
    made.close();
    return openWith(QFile::encodeName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeout);
}

bool SqliteConnection::openInMemory()
{
    return openWith(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, defaultBusyTimeout);
}

bool SqliteConnection::openForReading(const QString &path)
{
    return openReadOnly(path, "");
}

bool SqliteConnection::openForSalvage(const QString &path)
{
    return openReadOnly(path, "PRAGMA writable_schema = ON");
}

bool SqliteConnection::openReadOnly(const QString &path, const char *setUp)
{
    close();
    if (refuseUnlessRegular(path, storeAlone))
        return false;
    // Reading a WAL file needs its shared-memory file, which a read-only
    // folder or a full disk may not let SQLite make. An immutable open reads
    // the file as it stands, without it, so it is only tried when no commit
    // waits in the log: one would be missed. It looks at no file but the
    // store, so a log or shared memory that is no regular file shuts only
    // the other way.
    const bool companionsAreFiles = !refuseUnlessRegular(path, storeAndCompanions);
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    const bool logIsEmpty = QFileInfo(path + QLatin1String("-wal")).size() == 0;
    const struct
    {
        const char *query;
        bool usable;
    } ways[] = {{"?mode=ro", companionsAreFiles}, {"?immutable=1", logIsEmpty}};
    for (const auto &way : ways) {
        if (way.usable && openWith(uri + way.query, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, defaultBusyTimeout)
            && sqlite3_exec(db, setUp, nullptr, nullptr, nullptr) == SQLITE_OK
            && quietQuery("SELECT count(*) FROM sqlite_master", [](sqlite3_stmt *) {}))
            return true;
    }
    close();
    return false;
}

bool SqliteConnection::openWith(const QByteArray &name, int flags, std::chrono::milliseconds busyTimeout)
{
    close();
    sqlite3 *handle = nullptr;
    const int opened = sqlite3_open_v2(name.constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        db = handle;
        noteFailure();
        close();
        return false;
    }
    db = handle;
    openedForWriting = (flags & SQLITE_OPEN_READWRITE) != 0;
    lastFailure = 0;
    lastMessage.clear();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, int(busyTimeout.count()));
    return true;
}

// SQLite opens a named pipe and waits on it for good, and reads a device
// as a file without end: what is not a regular file (or a link to one) is
// refused before SQLite sees it, as a file that cannot be opened. What is
// put in a file's place between this look and SQLite's own open is not
// caught; only someone who can write to the folder already can do that.
bool SqliteConnection::refuseUnlessRegular(const QString &path, std::span<const char *const> suffixes)
{
    for (const char *suffix : suffixes) {
        const QString name = path + QLatin1String(suffix);
        const QString problem = RegularFile::refusal(name);
        if (!problem.isEmpty()) {
            lastFailure = SQLITE_CANTOPEN;
            lastMessage = QStringLiteral("%1 is refused: %2").arg(QFileInfo(name).fileName(), problem);
            return true;
        }
    }
    return false;
}

bool SqliteConnection::isReadOnly() const
{
    return sqlite3_db_readonly(db, "main") == 1;
}

void SqliteConnection::close()
{
    sqlite3_close_v2(db);
    db = nullptr;
    walIndex = nullptr;
    inWalMode = false;
}

std::optional<SqliteConnection::CommitMark> SqliteConnection::commitMark() const
{
    if (!walIndex && db && inWalMode) {
        // The mapping SQLite made for its WAL index is asked for through the
        // file's own methods; it stays put until the connection closes. Only
        // a connection SQLite runs in WAL mode has one: asked of another, the
        // file would make a mapping SQLite never frees.
        sqlite3_file *file = nullptr;
        void volatile *region = nullptr;
        constexpr int regionSize = 32768;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
            && file->pMethods && file->pMethods->iVersion >= 2 && file->pMethods->xShmMap
            && file->pMethods->xShmMap(file, 0, regionSize, 0, &region) == SQLITE_OK)
            walIndex = static_cast<const volatile quint32 *>(region);
    }
    if (!walIndex)
        return std::nullopt;
    // Another process may be rewriting the header this moment: a torn copy
    // only differs, which costs one needless look.
    CommitMark mark;
    for (std::size_t word = 0; word < mark.size(); ++word)
        mark[word] = __atomic_load_n(const_cast<const quint32 *>(walIndex + word), __ATOMIC_ACQUIRE);
    return mark;
}

SqliteConnection::Fit SqliteConnection::fitSchema(const SqliteSchema &schema, QString *reason, Durability durability)
{
    bool atSchema = false;
    const Fit fit = lookAtFile(schema, reason, &atSchema);
    if (fit == Fit::Unusable || fit == Fit::Failed || isReadOnly())
        return fit;
    // WAL lets one process read while another commits. FULL makes each
    // commit reach the disk before it returns; NORMAL leaves a commit in
    // the log, written but not synced, until the log is synced. Only in WAL
    // mode does an unsynced commit stay whole through a power cut, so a file
    // whose journal could not be switched syncs every commit.
    QByteArray journalMode;
    const auto readMode = [&](sqlite3_stmt *row) {
        journalMode = reinterpret_cast<const char *>(sqlite3_column_text(row, 0));
    };
    if (!quietQuery("PRAGMA journal_mode=WAL", readMode))
        return failure(reason);
    // A file that could not be switched keeps its old journal, and has no
    // shared header for commitMark to read.
    inWalMode = journalMode == "wal";
    const bool eachCommit = durability == Durability::EachCommit || !inWalMode;
    if (!execute(eachCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"))
        return failure(reason);
    if (eachCommit && inWalMode && !reuseLog())
        return failure(reason);
    // A file already at the schema is not written to: opening it must work
    // on a full disk, where no write can.
    if (fit == Fit::Newer || atSchema)
        return fit;
    const QByteArray mark = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                                .arg(schema.applicationId)
                                .arg(schema.version)
                                .toLatin1();
    if (!transaction([&] { return execute(schema.script) && execute(mark.constData()); }))
        return failure(reason);
    return Fit::Fits;
}

// A sync after a write that makes a file longer also puts its new length on
// the disk, which costs the file system a second write: on ext4 a commit
// appended to the log costs two to three times one that rewrites space the
// log already has. Copied into the file every few dozen commits, the log
// starts again from its head, and from then on each commit rewrites what an
// earlier one wrote.
bool SqliteConnection::reuseLog()
{
    return execute("PRAGMA wal_autocheckpoint=64");
}

bool SqliteConnection::syncCommits() const
{
    // Only a connection in WAL mode leaves commits unsynced; the log is
    // opened with the connection's first read and stays open until it
    // closes, so a connection with no log has written nothing.
    sqlite3_file *log = nullptr;
    if (!db || !inWalMode
        || sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log
        || !log->pMethods)
        return true;
    // The log holds every commit in order: once it is on the disk, so are
    // they, as a FULL commit would have put them there.
    const int synced = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (synced == SQLITE_OK)
        return true;
    lastFailure = synced;
    lastMessage = QString::fromUtf8(sqlite3_errstr(synced));
    qCWarning(lcPlatform, "SQLite could not sync the log of %s: %s", sqlite3_db_filename(db, "main"),
              qUtf8Printable(lastMessage));
    return false;
}

// A whole-file structural check is cheap at these files' sizes and catches a
// truncated or half-overwritten file before any of it is trusted.
SqliteConnection::Fit SqliteConnection::lookAtFile(const SqliteSchema &schema, QString *reason, bool *atSchema) const
{
    QString verdict;
    if (!quietQuery("PRAGMA quick_check", [&](sqlite3_stmt *row) {
            verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, 0)));
        }))
        return inspectionFailure(reason);
    if (verdict != QLatin1String("ok")) {
        *reason = verdict;
        return Fit::Unusable;
    }
    // SQLite only reads a file whose header asks for a later writer than
    // itself: one this process could write would still never take a write.
    if (openedForWriting && isReadOnly()
        && QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).isWritable()) {
        *reason = QStringLiteral("its header allows SQLite only to read it");
        return Fit::Unusable;
    }

    qint64 applicationId = 0;
    qint64 version = 0;
    QStringList tables;
    const bool read =
        quietQuery("PRAGMA application_id", [&](sqlite3_stmt *row) { applicationId = sqlite3_column_int64(row, 0); })
        && quietQuery("PRAGMA user_version", [&](sqlite3_stmt *row) { version = sqlite3_column_int64(row, 0); })
        && quietQuery("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                      [&](sqlite3_stmt *row) {
                          tables.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, 0))));
                      });
    if (!read)
        return inspectionFailure(reason);

    if (applicationId == schema.applicationId) {
        if (version > schema.version)
            return Fit::Newer;
        if (schema.probe && !prepares(schema.probe)) {
            // Only a plain error says the tables cannot answer; a lock or an
            // I/O error says nothing about the file.
            if ((errorCode() & 0xff) != SQLITE_ERROR)
                return failure(reason);
            *reason = QStringLiteral("its tables are not laid out as its mark says");
            return Fit::Unusable;
        }
        *atSchema = version == schema.version;
        return Fit::Fits;
    }
    if (applicationId != 0) {
        *reason = QStringLiteral("it belongs to another program (application id %1)").arg(applicationId);
        return Fit::Unusable;
    }
    for (const QString &table : std::as_const(tables)) {
        if (!schema.unmarkedTables.contains(table)) {
            *reason = QStringLiteral("it holds a foreign table %1").arg(table);
            return Fit::Unusable;
        }
    }
    const bool answers = tables.isEmpty() || !schema.unmarkedProbe || prepares(schema.unmarkedProbe);
    if (!answers) {
        *reason = QStringLiteral("its tables are not laid out as this program's");
        return Fit::Unusable;
    }
    return Fit::Fits;
}

SqliteConnection::Fit SqliteConnection::failure(QString *reason) const
{
    *reason = QStringLiteral("%1 (%2)").arg(errorMessage()).arg(errorCode());
    return isDamage(errorCode()) ? Fit::Unusable : Fit::Failed;
}

// Reading the schema of a file fails with a plain error only for what the
// file holds, such as a schema format number no SQLite knows: unlike a lock
// or an I/O error that is no passing trouble, and the file is of no use.
SqliteConnection::Fit SqliteConnection::inspectionFailure(QString *reason) const
{
    const Fit fit = failure(reason);
    return (errorCode() & 0xff) == SQLITE_ERROR ? Fit::Unusable : fit;
}

// Whether sql compiles against the file's tables; quiet, like inspection.
bool SqliteConnection::prepares(const char *sql) const
{
    sqlite3_stmt *statement = nullptr;
    const bool prepared = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
    if (!prepared)
        noteFailure();
    sqlite3_finalize(statement);
    return prepared;
}

// Inspection is expected to fail on a damaged file: the caller says so in
// its own words, so nothing is logged here.
bool SqliteConnection::quietQuery(const char *sql, const std::function<void(sqlite3_stmt *)> &row) const
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        noteFailure();
        return false;
    }
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        row(statement);
    if (result != SQLITE_DONE)
        noteFailure();
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

SqliteStatement SqliteConnection::prepare(const char *sql, bool persistent) const
{
    return SqliteStatement(db, sql, persistent);
}

bool SqliteConnection::execute(const char *sql) const
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    noteFailure();
    qCWarning(lcPlatform, "SQLite failed in \"%s\": %s", sql, message ? message : "no connection");
    sqlite3_free(message);
    return false;
}

bool SqliteConnection::transaction(const std::function<bool()> &work) const
{
    // The write lock is taken up front: a deferred transaction that later
    // needs it could fail at once instead of waiting for the other writer.
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    if (work() && execute("COMMIT"))
        return true;
    noteFailure();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Kept apart from SQLite's own record, which the next call (a rollback, say)
// replaces.
void SqliteConnection::noteFailure() const
{
    lastFailure = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
    lastMessage = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

bool SqliteConnection::isDamage(int errorCode)
{
    const int primary = errorCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SqliteConnection::isCannotOpen(int errorCode)
{
    return (errorCode & 0xff) == SQLITE_CANTOPEN;
}
