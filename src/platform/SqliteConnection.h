#pragma once

#include "SqliteStatement.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

// What a program keeps in its SQLite file: the mark that says the file is
// its own and which layout it has, and the script that creates that layout.
struct SqliteSchema
{
    qint32 applicationId = 0;
    qint32 version = 1;
    // How a file of an earlier build, written before files were marked, is
    // known: it holds these tables and nothing else, and, when given, the
    // probe is a query its tables can answer.
    QStringList unmarkedTables;
    const char *unmarkedProbe = nullptr;
    // Creates whatever is missing ("CREATE ... IF NOT EXISTS").
    const char *script = "";
    // When given, a query the tables of every marked file up to this version
    // answer: a marked file whose tables cannot answer it is damaged.
    const char *probe = nullptr;
};

// A connection to one SQLite file, used by one thread at a time. Opened so
// that it waits for another writer rather than failing at once; made durable
// (WAL, and a synchronous level by its Durability) only once the file is
// known to be the caller's.
class SqliteConnection
{
public:
    static constexpr std::chrono::milliseconds defaultBusyTimeout{10000};

    // When a commit reaches the disk. EachCommit: before the commit returns.
    // WhenSynced: a commit survives the process being killed the moment it
    // returns, and reaches the disk with the next syncCommits() (or when
    // SQLite copies the log into the file); a power cut before then takes
    // the latest commits whole, never part of one, and never an earlier one.
    enum class Durability { EachCommit, WhenSynced };

    // How a file stands to a schema.
    enum class Fit {
        Fits,     // the caller's file, or a new one: now at the schema
        Newer,    // the caller's file, written by a later build: left as it is
        Unusable, // damaged, not a database, or another program's: untouched
        Failed,   // could not be looked at now (locked too long, I/O error)
    };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Opens or creates the file, a new one readable by its owner alone;
    // false when it cannot be opened at all, or when it or one of SQLite's
    // files beside it is there but is no regular file.
    bool open(const QString &path, std::chrono::milliseconds busyTimeout = defaultBusyTimeout);
    // A database that lives in this process's memory only.
    bool openInMemory();
    // Opens an existing file only to read it, where it cannot be written now
    // (a read-only folder, a full disk): false when even reading fails.
    bool openForReading(const QString &path);
    // Opens a damaged file to read what is left of it: a file cut shorter
    // than its header says still shows its tables.
    bool openForSalvage(const QString &path);
    void close();
    bool isOpen() const { return db != nullptr; }
    bool isReadOnly() const;

    // Checks the whole file's structure and its mark without writing to it;
    // if it is the schema's own or empty, makes it durable as durability
    // says and brings it to the schema, writing nothing when it is there
    // already or the file is open only for reading. reason says why a file
    // does not fit. A file that cannot be put in WAL mode commits each
    // commit durably whatever durability says.
    Fit fitSchema(const SqliteSchema &schema, QString *reason, Durability durability = Durability::EachCommit);
    // Puts every commit made so far on the disk, as if each had been made
    // with Durability::EachCommit; false (with errorCode) when the disk
    // refused. Costs nothing where there is nothing to put there.
    bool syncCommits() const;

    // A copy of the header that every connection to the file, in this
    // process or another, rewrites in shared memory when it commits: while it
    // reads the same, nothing was committed, and a reader may skip asking
    // SQLite (which takes locks and system calls). None where the connection
    // keeps no such header: one not brought to WAL mode by fitSchema, such as
    // one opened only for reading.
    using CommitMark = std::array<quint32, 12>;
    std::optional<CommitMark> commitMark() const;

    SqliteStatement prepare(const char *sql, bool persistent = false) const;
    // Runs statements that return nothing; false (logged) when one failed.
    bool execute(const char *sql) const;
    // Runs work in one write transaction, committed only if work returns true.
    bool transaction(const std::function<bool()> &work) const;

    // The last failure, as SQLite's extended result code and in words.
    int errorCode() const { return lastFailure; }
    QString errorMessage() const { return lastMessage; }
    // Whether a result code says the file itself is damaged or no database.
    static bool isDamage(int errorCode);
    // Whether it says the file could not be opened at all.
    static bool isCannotOpen(int errorCode);

private:
    bool openWith(const QByteArray &name, int flags, std::chrono::milliseconds busyTimeout);
    bool openReadOnly(const QString &path, const char *setUp);
    bool refuseUnlessRegular(const QString &path, std::span<const char *const> suffixes);
    Fit lookAtFile(const SqliteSchema &schema, QString *reason, bool *atSchema) const;
    Fit failure(QString *reason) const;
    Fit inspectionFailure(QString *reason) const;
    bool prepares(const char *sql) const;
    bool reuseLog();
    bool quietQuery(const char *sql, const std::function<void(sqlite3_stmt *)> &row) const;
    void noteFailure() const;

    sqlite3 *db = nullptr;
    // The first region of the WAL index, mapped by SQLite while db is open.
    mutable const volatile quint32 *walIndex = nullptr;
    bool inWalMode = false;
    // Whether the caller asked to write, as opposed to what SQLite allowed.
    bool openedForWriting = false;
    mutable int lastFailure = 0;
    mutable QString lastMessage;
};
