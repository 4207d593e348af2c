/*
 * Reads the .sql files of a folder into a map keyed by the number before the first dash, so
 * walking the map gives ascending order.
 */
#include "ShippedMigrations.h"

#include <QDir>
#include <QFile>

std::map<int, QByteArray> ShippedMigrations::in(const QString &resourceFolder)
{
    std::map<int, QByteArray> migrations;
    const QDir folder(resourceFolder);
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            migrations[name.section(QLatin1Char('-'), 0, 0).toInt()] = file.readAll();
    }
    return migrations;
}
