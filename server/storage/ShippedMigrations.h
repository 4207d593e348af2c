#pragma once

#include <QByteArray>
#include <QString>

#include <map>

// The schema migrations an engine ships as resources, by number: the number
// is the first part of each file's name ("0002-board-counts.sql").
class ShippedMigrations
{
public:
    static std::map<int, QByteArray> in(const QString &resourceFolder);
};
