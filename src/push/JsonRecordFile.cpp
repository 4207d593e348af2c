/*
 * Reads and writes one JSON object per file and keeps damaged content from being lost. read() and
 * outside callers send a bad file to setAside(), which renames it or, failing that, sets a flag
 * that makes write() refuse. Calling read() before write() matters, because write() does not look
 * at what it replaces.
 */
#include "JsonRecordFile.h"

#include "PrivateFile.h"
#include "PushLog.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Far more than a record holds; a bigger file is not ours.
constexpr qint64 maxFileSize = 64 * 1024;

} // namespace

JsonRecordFile::JsonRecordFile(QString path)
    : filePath(std::move(path))
{
}

std::optional<QJsonObject> JsonRecordFile::read()
{
    const RegularFile::Reading reading = RegularFile::read(filePath, maxFileSize);
    if (reading.outcome == RegularFile::Outcome::Missing)
        return std::nullopt;
    // A missing file is a normal first start, but one that exists and cannot be read counts as
    // damaged and is moved before a write can replace it.
    if (reading.outcome != RegularFile::Outcome::Read) {
        setAside(reading.problem);
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reading.bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        setAside(QStringLiteral("it is not a JSON object"));
        return std::nullopt;
    }
    return document.object();
}

bool JsonRecordFile::write(const QJsonObject &record)
{
    // The flag is not cleared again, so this object refuses to write for the rest of its life.
    if (damagedInPlace) {
        qCWarning(lcPush, "%s is not written over: the damaged file there could not be set aside",
                  qUtf8Printable(filePath));
        return false;
    }
    QSaveFile file(filePath);
    // The umask alone may leave it readable by all. A file system that
    // keeps no permissions refuses the change, and has none to make private.
    if (file.open(QIODevice::WriteOnly))
        file.setPermissions(PrivateFile::permissions);
    // QSaveFile writes to a temporary file and puts it in place at commit(). Leaving early after a
    // failed write drops the temporary file, and the old record stays.
    if (!file.isOpen() || file.write(QJsonDocument(record).toJson()) < 0 || !file.commit()) {
        qCWarning(lcPush, "Could not write %s: %s", qUtf8Printable(filePath), qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

void JsonRecordFile::setAside(const QString &why)
{
    const QString aside = filePath + QStringLiteral(".damaged-")
                          + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
    // QFile::rename() does not overwrite an existing file, so an earlier damaged copy cannot be
    // lost here; the time in the name keeps copies apart.
    if (QFile::rename(filePath, aside)) {
        asidePath = aside;
        qCWarning(lcPush, "%s was set aside as %s because %s; a fresh one replaces it", qUtf8Printable(filePath),
                  qUtf8Printable(aside), qUtf8Printable(why));
    } else {
        damagedInPlace = true;
        qCWarning(lcPush, "%s is damaged (%s) and could not be set aside; it is left as it is",
                  qUtf8Printable(filePath), qUtf8Printable(why));
    }
}
