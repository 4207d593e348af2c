#pragma once

#include <QHash>
#include <QString>

// A table of texts by key, read from a ".strings" file: either a property
// list dictionary or the text form of "key" = "value"; lines with comments.
class StringsTable
{
public:
    StringsTable() = default;
    // An unreadable or malformed file gives an empty table, with a log line.
    static StringsTable fromFile(const QString &path);

    QString value(const QString &key, const QString &fallback) const { return texts.value(key, fallback); }

private:
    QHash<QString, QString> texts;
};
