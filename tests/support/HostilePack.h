#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A story pack an attacker could write, far beyond what the game reads, and
// what the game says in refusing it. Each is built when a test asks, at up
// to 20 MB: none belongs in the fixtures.
struct HostilePack
{
    const char *name;
    QByteArray bytes;
    QString refusal;

    static QList<HostilePack> all();

    // Property lists whose arrays, or dictionaries, nest depth deep.
    static QByteArray nestedXml(int depth, bool dictionaries);
    static QByteArray nestedBinary(int depth, bool dictionaries);
    // A property list around the XML of its root.
    static QByteArray xml(const QByteArray &root);
};
