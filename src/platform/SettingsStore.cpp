#include "SettingsStore.h"

#include "PlatformLog.h"
#include "Profile.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string_view>

namespace {

// A commit from `quorrin defaults` in another process holds the write lock
// for milliseconds; waiting this long means something is truly stuck.
constexpr int busyTimeoutMs = 10000;

const char *const schemaSql =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
    " WITHOUT ROWID";

struct StatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};

// The name each alternative of Value has in the file's type column, in the
// order of the alternatives.
constexpr std::array<std::string_view, std::variant_size_v<SettingsStore::Value>> typeNames = {
    "bool", "int", "float", "string", "date"};

// Dates keep their offset in the file so they read back as the same instant
// whatever the time zone of the reader.
QString isoText(const QDateTime &date)
{
    return date.toOffsetFromUtc(date.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// A float written through setFloat prints as that float's shortest form
// ("0.1", not the 17 digits of its widened double).
QString shortestText(double value)
{
    char buffer[64];
    const auto narrow = static_cast<float>(value);
    const auto result = static_cast<double>(narrow) == value
        ? std::to_chars(buffer, buffer + sizeof buffer, narrow)
        : std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

qint32 clampedInteger(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::clamp(std::trunc(value), low, high));
}

bool boolOf(const SettingsStore::Value &value)
{
    return std::visit(Overloaded{
        [](bool v) { return v; },
        [](qint32 v) { return v != 0; },
        [](double v) { return v != 0.0; },
        [](const QString &v) {
            const QString text = v.trimmed();
            return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                || text.toLongLong() != 0;
        },
        [](const QDateTime &) { return false; },
    }, value);
}

double numberOf(const SettingsStore::Value &value)
{
    return std::visit(Overloaded{
        [](bool v) { return v ? 1.0 : 0.0; },
        [](qint32 v) { return double(v); },
        [](double v) { return v; },
        [](const QString &v) { return v.trimmed().toDouble(); },
        [](const QDateTime &) { return 0.0; },
    }, value);
}

qint32 integerOf(const SettingsStore::Value &value)
{
    if (const auto *integer = std::get_if<qint32>(&value))
        return *integer;
    return clampedInteger(numberOf(value));
}

// A row as the file holds it; rows of a type this build does not know are
// skipped rather than guessed at.
std::optional<SettingsStore::Value> valueOfRow(sqlite3_stmt *row)
{
    constexpr int typeColumn = 1;
    constexpr int valueColumn = 2;
    const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(row, typeColumn));
    const auto named = std::find(typeNames.begin(), typeNames.end(), type ? type : "");
    const auto text = [&] {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(row, valueColumn));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(row, valueColumn));
    };
    switch (named - typeNames.begin()) {
    case 0:
        return SettingsStore::Value(sqlite3_column_int64(row, valueColumn) != 0);
    case 1:
        return SettingsStore::Value(clampedInteger(double(sqlite3_column_int64(row, valueColumn))));
    case 2:
        return SettingsStore::Value(sqlite3_column_double(row, valueColumn));
    case 3:
        return SettingsStore::Value(text());
    case 4:
        if (const QDateTime date = QDateTime::fromString(text(), Qt::ISODateWithMs); date.isValid())
            return SettingsStore::Value(date);
        break;
    }
    return std::nullopt;
}

int bindValue(sqlite3_stmt *statement, int column, const SettingsStore::Value &value)
{
    return std::visit(Overloaded{
        [&](bool v) { return sqlite3_bind_int(statement, column, v ? 1 : 0); },
        [&](qint32 v) { return sqlite3_bind_int(statement, column, v); },
        [&](double v) { return sqlite3_bind_double(statement, column, v); },
        [&](const QString &v) {
            return sqlite3_bind_text(statement, column, v.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        },
        [&](const QDateTime &v) {
            return sqlite3_bind_text(statement, column, isoText(v).toUtf8().constData(), -1,
                                     SQLITE_TRANSIENT);
        },
    }, value);
}

int bindKey(sqlite3_stmt *statement, const QString &key)
{
    return sqlite3_bind_text(statement, 1, key.toUtf8().constData(), -1, SQLITE_TRANSIENT);
}

// A file name next to path that neither it nor its journal files use yet.
QString freeAsidePath(const QString &path)
{
    const QString stem = path + QLatin1String(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    auto isFree = [](const QString &candidate) {
        return !QFile::exists(candidate) && !QFile::exists(candidate + QLatin1String("-wal"))
            && !QFile::exists(candidate + QLatin1String("-shm"));
    };
    QString candidate = stem;
    for (int counter = 2; !isFree(candidate); ++counter)
        candidate = stem + QLatin1Char('-') + QString::number(counter);
    return candidate;
}

std::unique_ptr<SettingsStore> &standardStore()
{
    static std::unique_ptr<SettingsStore> store;
    return store;
}

QMutex &standardMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

class SettingsStore::Private
{
public:
    // How opening a file went: usable, broken beyond use (move it aside), or
    // failed for a reason that may pass (a lock held too long, a full disk).
    enum class Opening { Opened, Unreadable, Failed };

    explicit Private(const QString &path) : path(path) {}

    bool ensureOpen();
    Opening open(QString *reason);
    Opening checkContents(QString *reason);
    Opening failed(int code, QString *reason) const;
    bool prepare(Statement &statement, const char *sql);
    bool execute(sqlite3_stmt *statement);
    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(db.get())); }
    void close();
    bool moveAside();

    void refreshIfChanged();
    qint64 readDataVersion();
    bool loadCommitted();
    bool loadRows();
    std::optional<Value> lookup(const QString &key);
    bool commitPending();

    const QString path;
    QString asidePath;

    QMutex mutex;
    Connection db;
    Statement dataVersion;
    Statement selectAll;
    Statement upsert;
    Statement remove;
    Statement begin;
    Statement beginImmediate;
    Statement commit;
    Statement rollback;
    qint64 knownDataVersion = -1;

    // What the file held when last looked at, and what this process wrote
    // since its last commit (none = removed). Reads look at pending first.
    std::map<QString, Value> committed;
    std::map<QString, std::optional<Value>> pending;
};

bool SettingsStore::Private::ensureOpen()
{
    if (db)
        return true;
    QString reason;
    Opening opening = open(&reason);
    if (opening == Opening::Unreadable) {
        close();
        if (!moveAside()) {
            qCWarning(lcPlatform, "Settings store %s is unreadable (%s) and could not be moved aside; "
                                  "keeping settings in memory only",
                      qUtf8Printable(path), qUtf8Printable(reason));
            return false;
        }
        qCWarning(lcPlatform, "Settings store %s was unreadable (%s); moved it to %s and started a fresh store",
                  qUtf8Printable(path), qUtf8Printable(reason), qUtf8Printable(asidePath));
        opening = open(&reason);
    }
    if (opening != Opening::Opened) {
        qCWarning(lcPlatform, "Settings store %s could not be opened (%s); will try again at the next synchronize",
                  qUtf8Printable(path), qUtf8Printable(reason));
        close();
        return false;
    }
    return true;
}

SettingsStore::Private::Opening SettingsStore::Private::open(QString *reason)
{
    const bool existed = QFile::exists(path);
    sqlite3 *handle = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
    db.reset(handle);
    if (opened != SQLITE_OK) {
        const Opening opening = failed(opened, reason);
        return (opened & 0xff) == SQLITE_CANTOPEN && existed ? Opening::Unreadable : opening;
    }
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    sqlite3_extended_result_codes(db.get(), 1);

    if (const Opening checked = checkContents(reason); checked != Opening::Opened)
        return checked;

    // WAL lets the game read while another process commits; FULL makes each
    // commit reach the disk before synchronize returns.
    for (const char *sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", schemaSql}) {
        const int result = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (result != SQLITE_OK)
            return failed(result, reason);
    }
    const bool prepared = prepare(selectAll, "SELECT key, type, value FROM settings")
        && prepare(dataVersion, "PRAGMA data_version")
        && prepare(upsert, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)")
        && prepare(remove, "DELETE FROM settings WHERE key = ?1")
        && prepare(begin, "BEGIN") && prepare(beginImmediate, "BEGIN IMMEDIATE")
        && prepare(commit, "COMMIT") && prepare(rollback, "ROLLBACK");
    if (!prepared || !loadCommitted())
        return failed(sqlite3_errcode(db.get()), reason);
    return Opening::Opened;
}

// Reads the file without writing a byte: the whole of it is small, so a full
// structural check on every open is cheap and catches a truncated or
// half-overwritten file before any of it is trusted; and a file holding
// another table than ours belongs to someone else.
SettingsStore::Private::Opening SettingsStore::Private::checkContents(QString *reason)
{
    Statement check;
    if (!prepare(check, "PRAGMA quick_check"))
        return failed(sqlite3_errcode(db.get()), reason);
    const int checked = sqlite3_step(check.get());
    if (checked != SQLITE_ROW)
        return failed(checked, reason);
    const QByteArray verdict(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)));
    if (verdict != "ok") {
        *reason = QString::fromUtf8(verdict);
        return Opening::Unreadable;
    }

    Statement schema;
    if (!prepare(schema, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
        return failed(sqlite3_errcode(db.get()), reason);
    bool hasTable = false;
    int row;
    while ((row = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(schema.get(), 0)));
        if (name != "settings") {
            *reason = QStringLiteral("holds a foreign table %1").arg(QString::fromUtf8(name));
            return Opening::Unreadable;
        }
        hasTable = true;
    }
    if (row != SQLITE_DONE)
        return failed(row, reason);

    Statement columns;
    if (hasTable && !prepare(columns, "SELECT key, type, value FROM settings")) {
        *reason = lastError();
        return Opening::Unreadable;
    }
    return Opening::Opened;
}

SettingsStore::Private::Opening SettingsStore::Private::failed(int code, QString *reason) const
{
    *reason = QStringLiteral("%1 (%2)").arg(lastError()).arg(code);
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Opening::Unreadable : Opening::Failed;
}

bool SettingsStore::Private::prepare(Statement &statement, const char *sql)
{
    sqlite3_stmt *handle = nullptr;
    const int result = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    statement.reset(handle);
    return result == SQLITE_OK;
}

bool SettingsStore::Private::execute(sqlite3_stmt *statement)
{
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

void SettingsStore::Private::close()
{
    for (Statement *statement : {&dataVersion, &selectAll, &upsert, &remove, &begin, &beginImmediate,
                                 &commit, &rollback})
        statement->reset();
    db.reset();
    knownDataVersion = -1;
}

bool SettingsStore::Private::moveAside()
{
    const QString target = freeAsidePath(path);
    if (!QFile::rename(path, target))
        return false;
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFile::exists(companion))
            QFile::rename(companion, target + QLatin1String(suffix));
    }
    asidePath = target;
    return true;
}

qint64 SettingsStore::Private::readDataVersion()
{
    qint64 version = -1;
    if (sqlite3_step(dataVersion.get()) == SQLITE_ROW)
        version = sqlite3_column_int64(dataVersion.get(), 0);
    sqlite3_reset(dataVersion.get());
    return version;
}

// Reads the whole table in one read transaction, so the version noted
// belongs to exactly the rows loaded.
bool SettingsStore::Private::loadCommitted()
{
    if (!execute(begin.get()))
        return false;
    const bool loaded = loadRows();
    execute(commit.get());
    return loaded;
}

// The version and every row, read inside the caller's transaction.
bool SettingsStore::Private::loadRows()
{
    const qint64 version = readDataVersion();
    std::map<QString, Value> rows;
    int result;
    while ((result = sqlite3_step(selectAll.get())) == SQLITE_ROW) {
        const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(selectAll.get(), 0));
        const QString name = QString::fromUtf8(key, sqlite3_column_bytes(selectAll.get(), 0));
        if (auto value = valueOfRow(selectAll.get()))
            rows.emplace(name, std::move(*value));
        else
            qCWarning(lcPlatform, "Settings store %s: skipped key %s of an unknown type",
                      qUtf8Printable(path), qUtf8Printable(name));
    }
    sqlite3_reset(selectAll.get());
    if (result != SQLITE_DONE || version < 0)
        return false;
    committed = std::move(rows);
    knownDataVersion = version;
    return true;
}

// Another process (the defaults command) may have committed since the last
// look; its values replace ours except where this process has its own write
// pending.
void SettingsStore::Private::refreshIfChanged()
{
    if (!db)
        return;
    if (readDataVersion() != knownDataVersion)
        loadCommitted();
}

std::optional<SettingsStore::Value> SettingsStore::Private::lookup(const QString &key)
{
    refreshIfChanged();
    if (const auto written = pending.find(key); written != pending.end())
        return written->second;
    if (const auto stored = committed.find(key); stored != committed.end())
        return stored->second;
    return std::nullopt;
}

bool SettingsStore::Private::commitPending()
{
    if (!ensureOpen())
        return false;
    // The write lock is taken up front: a deferred transaction that later
    // needs it could fail at once instead of waiting for the other writer.
    if (!execute(beginImmediate.get())) {
        qCWarning(lcPlatform, "Settings store %s: could not start a commit: %s", qUtf8Printable(path),
                  qUtf8Printable(lastError()));
        return false;
    }
    if (readDataVersion() != knownDataVersion)
        loadRows();
    bool written = true;
    for (const auto &[key, value] : pending) {
        sqlite3_stmt *statement = value ? upsert.get() : remove.get();
        bindKey(statement, key);
        if (value) {
            const std::string_view type = typeNames[value->index()];
            sqlite3_bind_text(statement, 2, type.data(), int(type.size()), SQLITE_STATIC);
            bindValue(statement, 3, *value);
        }
        written = execute(statement);
        sqlite3_clear_bindings(statement);
        if (!written)
            break;
    }
    if (!written || !execute(commit.get())) {
        qCWarning(lcPlatform, "Settings store %s: commit of %zu changes failed: %s", qUtf8Printable(path),
                  pending.size(), qUtf8Printable(lastError()));
        execute(rollback.get());
        return false;
    }
    for (auto &[key, value] : pending) {
        if (value)
            committed.insert_or_assign(key, std::move(*value));
        else
            committed.erase(key);
    }
    pending.clear();
    return true;
}

SettingsStore::SettingsStore(const QString &path) : d(std::make_unique<Private>(path))
{
    d->ensureOpen();
}

SettingsStore::~SettingsStore()
{
    if (!d->pending.empty())
        d->commitPending();
}

SettingsStore &SettingsStore::standard()
{
    QMutexLocker locker(&standardMutex());
    auto &store = standardStore();
    if (!store)
        store = std::make_unique<SettingsStore>(Profile::filePath(fileNameInProfile()));
    return *store;
}

void SettingsStore::setStandard(std::unique_ptr<SettingsStore> store)
{
    QMutexLocker locker(&standardMutex());
    standardStore() = std::move(store);
}

QString SettingsStore::fileNameInProfile()
{
    return QStringLiteral("settings.sqlite");
}

bool SettingsStore::boolForKey(const QString &key) const
{
    QMutexLocker locker(&d->mutex);
    const auto value = d->lookup(key);
    return value && boolOf(*value);
}

qint32 SettingsStore::integerForKey(const QString &key) const
{
    QMutexLocker locker(&d->mutex);
    const auto value = d->lookup(key);
    return value ? integerOf(*value) : 0;
}

float SettingsStore::floatForKey(const QString &key) const
{
    QMutexLocker locker(&d->mutex);
    const auto value = d->lookup(key);
    return value ? static_cast<float>(numberOf(*value)) : 0.0f;
}

std::optional<QString> SettingsStore::stringForKey(const QString &key) const
{
    QMutexLocker locker(&d->mutex);
    const auto value = d->lookup(key);
    if (!value)
        return std::nullopt;
    return textForValue(*value);
}

std::optional<QDateTime> SettingsStore::dateForKey(const QString &key) const
{
    QMutexLocker locker(&d->mutex);
    const auto value = d->lookup(key);
    if (const auto *date = value ? std::get_if<QDateTime>(&*value) : nullptr)
        return *date;
    return std::nullopt;
}

std::optional<SettingsStore::Value> SettingsStore::valueForKey(const QString &key) const
{
    QMutexLocker locker(&d->mutex);
    return d->lookup(key);
}

QStringList SettingsStore::keys() const
{
    QMutexLocker locker(&d->mutex);
    d->refreshIfChanged();
    QStringList result;
    auto written = d->pending.cbegin();
    auto stored = d->committed.cbegin();
    // Both maps are sorted: merge them, letting a pending write or removal
    // decide for its key.
    while (written != d->pending.cend() || stored != d->committed.cend()) {
        const bool takeWritten = stored == d->committed.cend()
            || (written != d->pending.cend() && written->first <= stored->first);
        if (takeWritten) {
            if (stored != d->committed.cend() && stored->first == written->first)
                ++stored;
            if (written->second)
                result.append(written->first);
            ++written;
        } else {
            result.append(stored->first);
            ++stored;
        }
    }
    return result;
}

void SettingsStore::setBool(const QString &key, bool value)
{
    QMutexLocker locker(&d->mutex);
    d->pending.insert_or_assign(key, Value(value));
}

void SettingsStore::setInteger(const QString &key, qint32 value)
{
    QMutexLocker locker(&d->mutex);
    d->pending.insert_or_assign(key, Value(value));
}

void SettingsStore::setFloat(const QString &key, float value)
{
    QMutexLocker locker(&d->mutex);
    d->pending.insert_or_assign(key, Value(static_cast<double>(value)));
}

void SettingsStore::setString(const QString &key, const QString &value)
{
    QMutexLocker locker(&d->mutex);
    d->pending.insert_or_assign(key, Value(value));
}

void SettingsStore::setDate(const QString &key, const QDateTime &value)
{
    QMutexLocker locker(&d->mutex);
    d->pending.insert_or_assign(key, Value(value));
}

void SettingsStore::removeObjectForKey(const QString &key)
{
    QMutexLocker locker(&d->mutex);
    d->pending.insert_or_assign(key, std::nullopt);
}

qint32 SettingsStore::addToInteger(const QString &key, qint32 delta)
{
    QMutexLocker locker(&d->mutex);
    const auto value = d->lookup(key);
    const qint32 current = value ? integerOf(*value) : 0;
    // Signed 32-bit arithmetic that wraps, as the game's integers always did.
    const auto sum = static_cast<qint32>(static_cast<quint32>(current) + static_cast<quint32>(delta));
    d->pending.insert_or_assign(key, Value(sum));
    return sum;
}

bool SettingsStore::synchronize()
{
    QMutexLocker locker(&d->mutex);
    if (d->pending.empty()) {
        d->refreshIfChanged();
        return d->db != nullptr || d->ensureOpen();
    }
    return d->commitPending();
}

QString SettingsStore::setAsidePath() const
{
    QMutexLocker locker(&d->mutex);
    return d->asidePath;
}

QString SettingsStore::textForValue(const Value &value)
{
    return std::visit(Overloaded{
        [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); },
        [](qint32 v) { return QString::number(v); },
        [](double v) { return shortestText(v); },
        [](const QString &v) { return v; },
        [](const QDateTime &v) { return isoText(v); },
    }, value);
}
