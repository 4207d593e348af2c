#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// A small JSON object kept in a file of its own: written whole and
// atomically, readable by its owner alone, and a damaged file is moved aside
// rather than overwritten.
class JsonRecordFile
{
public:
    explicit JsonRecordFile(QString path);

    // The stored object; none when there is no file yet, or when it could
    // not be read as one object (a pipe or a device in its place, a file far
    // too large, no JSON object), in which case it has been moved aside,
    // unopened where it is no regular file (logged), so the next write starts
    // afresh without losing it.
    std::optional<QJsonObject> read();
    // False (logged) when the file could not be written, or when a damaged
    // file is still in the way; the old content then stays as it was.
    bool write(const QJsonObject &record);

    // Moves a file whose content is not what its owner keeps out of the way.
    void setAside(const QString &why);

    QString path() const { return filePath; }
    // Where a damaged file was moved; empty when none was.
    QString setAsidePath() const { return asidePath; }

private:
    QString filePath;
    QString asidePath;
    bool damagedInPlace = false;
};
