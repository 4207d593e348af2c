#include "SettingsStore.h"

#include "PlatformLog.h"
#include "SqliteConnection.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace {

// The file's mark and layout. The first layout went unmarked: a file holding
// only a settings table of these columns is one of ours.
const SqliteSchema schema{
    0x51524E53, // "QRNS"
    1,
    {QStringLiteral("settings")},
    "SELECT key, type, value FROM settings",
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
    " WITHOUT ROWID",
    "SELECT key, type, value FROM settings",
};

template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Spelt out for compilers without deduction for aggregates (clang before 17).
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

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
std::optional<SettingsStore::Value> valueOfRow(const SqliteStatement &row)
{
    constexpr int typeColumn = 1;
    constexpr int valueColumn = 2;
    const QString type = row.text(typeColumn);
    const auto named = std::find(typeNames.begin(), typeNames.end(), type.toStdString());
    switch (named - typeNames.begin()) {
    case 0:
        return SettingsStore::Value(row.integer(valueColumn) != 0);
    case 1:
        return SettingsStore::Value(clampedInteger(double(row.integer(valueColumn))));
    case 2:
        return SettingsStore::Value(row.real(valueColumn));
    case 3:
        return SettingsStore::Value(row.text(valueColumn));
    case 4:
        if (const QDateTime date = QDateTime::fromString(row.text(valueColumn), Qt::ISODateWithMs); date.isValid())
            return SettingsStore::Value(date);
        break;
    }
    return std::nullopt;
}

void bindValue(SqliteStatement &statement, int column, const SettingsStore::Value &value)
{
    std::visit(Overloaded{
        [&](bool v) { statement.bindAt(column, v ? 1 : 0); },
        [&](qint32 v) { statement.bindAt(column, v); },
        [&](double v) { statement.bindAt(column, v); },
        [&](const QString &v) { statement.bindAt(column, v); },
        // The date's own offset is kept, not converted to UTC.
        [&](const QDateTime &v) { statement.bindAt(column, isoText(v)); },
    }, value);
}

// SQLite's files beside the store: they go where the store goes.
constexpr const char *companionSuffixes[] = {"-wal", "-shm", "-journal"};

// A file name next to path that neither it nor its journal files use yet.
QString freeAsidePath(const QString &path)
{
    const QString stem = path + QLatin1String(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    auto isFree = [](const QString &candidate) {
        const auto taken = [&](const char *suffix) { return QFile::exists(candidate + QLatin1String(suffix)); };
        return !QFile::exists(candidate)
            && std::none_of(std::begin(companionSuffixes), std::end(companionSuffixes), taken);
    };
    QString candidate = stem;
    for (int counter = 2; !isFree(candidate); ++counter)
        candidate = stem + QLatin1Char('-') + QString::number(counter);
    return candidate;
}

// The rows of a damaged store of ours that can still be read. A scan stops
// at the first damaged page, so the table is read from both ends: one bad
// page costs only the keys it held.
std::map<QString, SettingsStore::Value> readableRows(const QString &path)
{
    std::map<QString, SettingsStore::Value> rows;
    SqliteConnection damaged;
    if (!damaged.openForSalvage(path))
        return rows;
    SqliteStatement mark = damaged.prepare("PRAGMA application_id");
    if (!mark.next() || mark.integer(0) != schema.applicationId)
        return rows;
    for (const char *sql : {"SELECT key, type, value FROM settings ORDER BY key",
                            "SELECT key, type, value FROM settings ORDER BY key DESC"}) {
        SqliteStatement scan = damaged.prepare(sql);
        while (scan.next()) {
            if (auto value = valueOfRow(scan))
                rows.emplace(scan.text(0), std::move(*value));
        }
    }
    return rows;
}

} // namespace

// What this process wrote to a key since its last commit: a value set or
// removed, and integer changes made on top of it. A change on its own is
// applied when the commit lands, to the value the file holds then, so that
// another process's commit in between is added to rather than overwritten.
struct PendingWrite
{
    struct Change
    {
        std::function<qint32(qint32)> apply;
        // When set, the change is dropped once this key reads true in the
        // file: the reward it stands for has been paid by another process.
        QString unlessTrue;
    };

    bool replaces = false;
    std::optional<SettingsStore::Value> value; // none = removed
    std::vector<Change> changes;

    // The key's value once written over fileValue; file is what the file
    // holds, for the changes' conditions.
    std::optional<SettingsStore::Value> over(const std::optional<SettingsStore::Value> &fileValue,
                                             const std::map<QString, SettingsStore::Value> &file) const
    {
        const std::optional<SettingsStore::Value> &base = replaces ? value : fileValue;
        if (changes.empty())
            return base;
        qint32 result = base ? integerOf(*base) : 0;
        for (const Change &change : changes) {
            const auto condition = change.unlessTrue.isEmpty() ? file.end() : file.find(change.unlessTrue);
            if (condition == file.end() || !boolOf(condition->second))
                result = change.apply(result);
        }
        return SettingsStore::Value(result);
    }
};

class SettingsStore::Private
{
public:
    // How opening a file went: usable, broken beyond use (move it aside), or
    // failed for a reason that may pass (a lock held too long, a full disk).
    enum class Opening { Opened, Unreadable, Failed };

    explicit Private(const QString &path) : path(path) {}

    bool ensureOpen();
    Opening open(QString *reason);
    Opening openForWriting(QString *reason);
    Opening prepareAndLoad(SqliteConnection::Fit fit, QString *reason);
    void close();
    bool moveAside();
    void restore(std::map<QString, Value> rows);

    void refreshIfChanged();
    qint64 readDataVersion();
    bool loadCommitted();
    bool loadRows();
    std::optional<Value> lookup(const QString &key);
    std::optional<Value> fileValue(const QString &key) const;
    void write(const QString &key, std::optional<Value> value);
    bool writePending(std::map<QString, std::optional<Value>> &written);
    bool commitPending();
    bool commitOpen();

    const QString path;
    QString asidePath;

    QMutex mutex;
    SqliteConnection connection;
    SqliteStatement dataVersion;
    SqliteStatement selectAll;
    SqliteStatement upsert;
    SqliteStatement remove;
    qint64 knownDataVersion = -1;
    // The file's commit mark when knownDataVersion was last confirmed.
    std::optional<SqliteConnection::CommitMark> knownMark;
    bool readingOnlyNoted = false;
    // Whether the file has been read since this store was made, and whether
    // writes are pending that were made while an existing file could not be.
    bool loadedOnce = false;
    bool blind = false;
    bool saving = true;
    std::function<void(bool)> saveObserver;

    // What the file held when last looked at, and what this process wrote
    // since its last commit. Reads look at pending first.
    std::map<QString, Value> committed;
    std::map<QString, PendingWrite> pending;
};

bool SettingsStore::Private::ensureOpen()
{
    if (connection.isOpen())
        return true;
    QString reason;
    Opening opening = open(&reason);
    if (opening == Opening::Unreadable) {
        close();
        std::map<QString, Value> readable = readableRows(path);
        if (!moveAside()) {
            qCWarning(lcPlatform, "Settings store %s is unreadable (%s) and could not be moved aside; "
                                  "keeping settings in memory only",
                      qUtf8Printable(path), qUtf8Printable(reason));
            return false;
        }
        const QString kept = readable.empty()
            ? QString()
            : QStringLiteral(" with the %1 settings that could still be read").arg(readable.size());
        qCWarning(lcPlatform, "Settings store %s was unreadable (%s); moved it to %s and started a fresh store%s",
                  qUtf8Printable(path), qUtf8Printable(reason), qUtf8Printable(asidePath), qUtf8Printable(kept));
        opening = open(&reason);
        if (opening == Opening::Opened)
            restore(std::move(readable));
    }
    if (opening != Opening::Opened) {
        qCWarning(lcPlatform, "Settings store %s could not be opened (%s); will try again at the next synchronize",
                  qUtf8Printable(path), qUtf8Printable(reason));
        close();
        blind = blind || (!loadedOnce && QFileInfo(path).size() > 0);
        return false;
    }
    // What was written without sight of the player's saved settings (a first
    // run's defaults, say) must not overwrite them now that they are seen.
    if (std::exchange(blind, false) && !pending.empty()) {
        qCWarning(lcPlatform, "Settings store %s: dropped %zu changes made while it could not be read",
                  qUtf8Printable(path), pending.size());
        pending.clear();
    }
    return true;
}

SettingsStore::Private::Opening SettingsStore::Private::open(QString *reason)
{
    const Opening opening = openForWriting(reason);
    if (opening != Opening::Failed || !QFile::exists(path))
        return opening;
    // The player's file cannot be written now (a read-only folder, a full
    // disk) but may still be read: the game goes on with what it holds, and
    // new writes stay pending until a commit gets through.
    close();
    QString readingReason;
    if (!connection.openForReading(path)
        || prepareAndLoad(connection.fitSchema(schema, &readingReason), &readingReason) != Opening::Opened)
        return Opening::Failed;
    if (!std::exchange(readingOnlyNoted, true))
        qCWarning(lcPlatform, "Settings store %s can be read but not written (%s); changes are kept until they "
                              "can be saved",
                  qUtf8Printable(path), qUtf8Printable(*reason));
    return Opening::Opened;
}

SettingsStore::Private::Opening SettingsStore::Private::openForWriting(QString *reason)
{
    const bool existed = QFile::exists(path);
    if (!connection.open(path)) {
        *reason = QStringLiteral("%1 (%2)").arg(connection.errorMessage()).arg(connection.errorCode());
        const bool cannotOpenExisting = SqliteConnection::isCannotOpen(connection.errorCode()) && existed;
        return cannotOpenExisting || SqliteConnection::isDamage(connection.errorCode()) ? Opening::Unreadable
                                                                                         : Opening::Failed;
    }
    const Opening opening = prepareAndLoad(connection.fitSchema(schema, reason), reason);
    if (opening == Opening::Opened && !connection.isReadOnly())
        readingOnlyNoted = false;
    return opening;
}

SettingsStore::Private::Opening SettingsStore::Private::prepareAndLoad(SqliteConnection::Fit fit, QString *reason)
{
    if (fit == SqliteConnection::Fit::Unusable)
        return Opening::Unreadable;
    if (fit == SqliteConnection::Fit::Failed)
        return Opening::Failed;

    dataVersion = connection.prepare("PRAGMA data_version", true);
    selectAll = connection.prepare("SELECT key, type, value FROM settings", true);
    upsert = connection.prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", true);
    remove = connection.prepare("DELETE FROM settings WHERE key = ?1", true);
    const bool prepared = dataVersion.isPrepared() && selectAll.isPrepared() && upsert.isPrepared()
        && remove.isPrepared();
    // A later version's file that this one cannot read is left for that
    // version, untouched, rather than set aside.
    if (!prepared && fit == SqliteConnection::Fit::Newer) {
        *reason = QStringLiteral("a newer version of the game keeps its settings in a way this one cannot read");
        return Opening::Failed;
    }
    if (!prepared || !loadCommitted()) {
        *reason = QStringLiteral("%1 (%2)").arg(connection.errorMessage()).arg(connection.errorCode());
        return Opening::Failed;
    }
    if (fit == SqliteConnection::Fit::Newer)
        qCInfo(lcPlatform, "Settings store %s was written by a newer version of the game; using the settings this "
                           "version knows",
               qUtf8Printable(path));
    return Opening::Opened;
}

void SettingsStore::Private::close()
{
    for (SqliteStatement *statement : {&dataVersion, &selectAll, &upsert, &remove})
        *statement = SqliteStatement();
    connection.close();
    knownDataVersion = -1;
    knownMark.reset();
}

bool SettingsStore::Private::moveAside()
{
    const QString target = freeAsidePath(path);
    if (!QFile::rename(path, target))
        return false;
    for (const char *suffix : companionSuffixes) {
        const QString companion = path + QLatin1String(suffix);
        if (QFile::exists(companion))
            QFile::rename(companion, target + QLatin1String(suffix));
    }
    asidePath = target;
    return true;
}

// Rows read from a set-aside file go into the fresh store; should that
// commit fail, they stay pending, never dropped.
void SettingsStore::Private::restore(std::map<QString, Value> rows)
{
    if (rows.empty())
        return;
    for (auto &[key, value] : rows)
        pending.try_emplace(key, PendingWrite{true, std::move(value), {}});
    commitOpen();
}

qint64 SettingsStore::Private::readDataVersion()
{
    const qint64 version = dataVersion.next() ? dataVersion.integer(0) : -1;
    dataVersion.reset();
    return version;
}

// Reads the whole table in one read transaction, so the version noted
// belongs to exactly the rows loaded.
bool SettingsStore::Private::loadCommitted()
{
    if (!connection.execute("BEGIN"))
        return false;
    const bool loaded = loadRows();
    connection.execute("COMMIT");
    return loaded;
}

// The version and every row, read inside the caller's transaction.
bool SettingsStore::Private::loadRows()
{
    const qint64 version = readDataVersion();
    std::map<QString, Value> rows;
    while (selectAll.next()) {
        const QString name = selectAll.text(0);
        if (auto value = valueOfRow(selectAll))
            rows.emplace(name, std::move(*value));
        else
            qCWarning(lcPlatform, "Settings store %s: skipped key %s of an unknown type",
                      qUtf8Printable(path), qUtf8Printable(name));
    }
    const bool read = !selectAll.hasFailed();
    selectAll.reset();
    if (!read || version < 0)
        return false;
    committed = std::move(rows);
    knownDataVersion = version;
    loadedOnce = true;
    return true;
}

// Another process (the defaults command) may have committed since the last
// look; its values replace ours except where this process has its own write
// pending.
void SettingsStore::Private::refreshIfChanged()
{
    if (!connection.isOpen())
        return;
    // Read before the version, so a commit landing in between is looked at
    // again next time rather than missed.
    const auto mark = connection.commitMark();
    if (mark && mark == knownMark)
        return;
    const qint64 version = readDataVersion();
    if (version < 0 || (version != knownDataVersion && !loadCommitted()))
        return;
    knownMark = mark;
}

std::optional<SettingsStore::Value> SettingsStore::Private::lookup(const QString &key)
{
    refreshIfChanged();
    if (const auto written = pending.find(key); written != pending.end())
        return written->second.over(fileValue(key), committed);
    return fileValue(key);
}

std::optional<SettingsStore::Value> SettingsStore::Private::fileValue(const QString &key) const
{
    if (const auto stored = committed.find(key); stored != committed.end())
        return stored->second;
    return std::nullopt;
}

void SettingsStore::Private::write(const QString &key, std::optional<Value> value)
{
    pending.insert_or_assign(key, PendingWrite{true, std::move(value), {}});
}

// Inside the commit's transaction: what another process committed first is
// read, then every pending write goes in, its changes applied to what was
// read. written receives what each key now holds.
bool SettingsStore::Private::writePending(std::map<QString, std::optional<Value>> &written)
{
    if (readDataVersion() != knownDataVersion)
        loadRows();
    for (const auto &[key, write] : pending)
        written.emplace(key, write.over(fileValue(key), committed));
    for (const auto &[key, value] : written) {
        SqliteStatement &statement = value ? upsert : remove;
        statement.bindAt(1, key);
        if (value) {
            const std::string_view type = typeNames[value->index()];
            statement.bindAt(2, QString::fromLatin1(type.data(), qsizetype(type.size())));
            bindValue(statement, 3, *value);
        }
        if (!statement.run())
            return false;
    }
    return true;
}

bool SettingsStore::Private::commitPending()
{
    // A store that could only be read is opened afresh each time: the folder
    // may have become writable, or the disk may have room again.
    if (connection.isOpen() && connection.isReadOnly())
        close();
    return ensureOpen() && commitOpen();
}

bool SettingsStore::Private::commitOpen()
{
    std::map<QString, std::optional<Value>> written;
    if (!connection.transaction([&] { return writePending(written); })) {
        qCWarning(lcPlatform, "Settings store %s: commit of %zu changes failed: %s", qUtf8Printable(path),
                  pending.size(), qUtf8Printable(connection.errorMessage()));
        return false;
    }
    for (auto &[key, value] : written) {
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
    for (const auto &[key, value] : d->committed) {
        if (!d->pending.contains(key))
            result.append(key);
    }
    // A pending write or removal decides for its key.
    for (const auto &[key, write] : d->pending) {
        if (write.over(d->fileValue(key), d->committed))
            result.append(key);
    }
    std::sort(result.begin(), result.end());
    return result;
}

void SettingsStore::setBool(const QString &key, bool value)
{
    QMutexLocker locker(&d->mutex);
    d->write(key, Value(value));
}

void SettingsStore::setInteger(const QString &key, qint32 value)
{
    QMutexLocker locker(&d->mutex);
    d->write(key, Value(value));
}

void SettingsStore::setFloat(const QString &key, float value)
{
    QMutexLocker locker(&d->mutex);
    d->write(key, Value(static_cast<double>(value)));
}

void SettingsStore::setString(const QString &key, const QString &value)
{
    QMutexLocker locker(&d->mutex);
    d->write(key, Value(value));
}

void SettingsStore::setDate(const QString &key, const QDateTime &value)
{
    QMutexLocker locker(&d->mutex);
    d->write(key, Value(value));
}

void SettingsStore::removeObjectForKey(const QString &key)
{
    QMutexLocker locker(&d->mutex);
    d->write(key, std::nullopt);
}

qint32 SettingsStore::addToInteger(const QString &key, qint32 delta, const QString &unlessTrue)
{
    return updateInteger(key, [delta](qint32 current) {
        // Signed 32-bit arithmetic that wraps, as the game's integers always did.
        return static_cast<qint32>(static_cast<quint32>(current) + static_cast<quint32>(delta));
    }, unlessTrue);
}

qint32 SettingsStore::updateInteger(const QString &key, std::function<qint32(qint32 current)> change,
                                    const QString &unlessTrue)
{
    QMutexLocker locker(&d->mutex);
    d->pending[key].changes.push_back({std::move(change), unlessTrue});
    const auto value = d->lookup(key);
    return value ? integerOf(*value) : 0;
}

bool SettingsStore::synchronize()
{
    QMutexLocker locker(&d->mutex);
    if (d->pending.empty()) {
        d->refreshIfChanged();
        return d->ensureOpen();
    }
    const bool saved = d->commitPending();
    const bool changed = saved != std::exchange(d->saving, saved);
    const std::function<void(bool)> observer = d->saveObserver;
    locker.unlock();
    if (changed && observer)
        observer(saved);
    return saved;
}

void SettingsStore::setSaveObserver(std::function<void(bool saving)> observer)
{
    QMutexLocker locker(&d->mutex);
    d->saveObserver = std::move(observer);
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
