#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

// The player's key-value store: flat case-sensitive keys, typed values, and
// synchronize() as one durable commit of everything written since the last.
// Safe to use from the main thread and a background thread at once.
class SettingsStore
{
public:
    using Value = std::variant<bool, qint32, double, QString, QDateTime>;

    // Opens (or creates) the store file at path. A file that cannot be opened
    // or is not a settings store at all is moved aside, never overwritten,
    // and a fresh store is started in its place, holding whatever settings
    // of a damaged store could still be read. A store written by a newer
    // version of the game is read for the keys this version knows. A store
    // that can be read but not written is read, and writes wait for a
    // synchronize that gets through.
    explicit SettingsStore(const QString &path);
    // Writes still pending are committed on the way out; the owner commits
    // before then to learn whether that worked.
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The store's file name in a player's profile folder.
    static QString fileNameInProfile();

    // Absent keys read as false, 0, 0.0 and none. A value of another type
    // reads as its nearest meaning: numbers as bool are true when nonzero,
    // the texts "true" and "yes" as bool are true, a decimal text reads as
    // its number, anything but a string reads as its textForValue, and the
    // rest (a date as a number, anything but a date as a date) reads as the
    // absent value.
    bool boolForKey(const QString &key) const;
    qint32 integerForKey(const QString &key) const;
    float floatForKey(const QString &key) const;
    std::optional<QString> stringForKey(const QString &key) const;
    std::optional<QDateTime> dateForKey(const QString &key) const;
    std::optional<Value> valueForKey(const QString &key) const;
    QStringList keys() const;

    void setBool(const QString &key, bool value);
    void setInteger(const QString &key, qint32 value);
    void setFloat(const QString &key, float value);
    void setString(const QString &key, const QString &value);
    void setDate(const QString &key, const QDateTime &value);
    void removeObjectForKey(const QString &key);

    // Adds delta to the key's integer. The addition is applied again when
    // the commit lands, to the value the file holds then, so that neither
    // another thread's nor another process's addition in between is lost.
    // With unlessTrue, the addition is dropped if that key reads true in the
    // file by then: a reward another process already paid is not paid twice.
    // Returns the value as it reads now.
    qint32 addToInteger(const QString &key, qint32 delta, const QString &unlessTrue = {});
    // Changes the key's integer as addToInteger adds to it. change may be
    // applied more than once, to whatever the value is at the time; it must
    // depend on its argument alone and not call back into the store.
    qint32 updateInteger(const QString &key, std::function<qint32(qint32 current)> change,
                         const QString &unlessTrue = {});

    // Makes every write since the last synchronize durable, all together or
    // not at all. Returns false when the commit failed; the writes stay
    // pending for the next attempt.
    bool synchronize();

    // Told, on the thread that synchronized, each time saving starts failing
    // (a full disk, a read-only folder) and each time it works again. It must
    // not call back into the store.
    void setSaveObserver(std::function<void(bool saving)> observer);

    // Where a file that could not be opened was moved; empty when none was.
    QString setAsidePath() const;

    // The text a value reads as: true/false, decimal numbers, floats in their
    // shortest exact form, strings as they are, dates in ISO 8601 with
    // milliseconds and offset.
    static QString textForValue(const Value &value);

private:
    class Private;
    std::unique_ptr<Private> d;
};
