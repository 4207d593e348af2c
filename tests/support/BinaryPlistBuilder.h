#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

// A binary property list written object by object, the way a hostile file
// could be: an object may be named from many places, by objects before or
// after it, or by itself. Each add returns the new object's index; the
// indexes an object names need only exist once the list is built.
class BinaryPlistBuilder
{
public:
    quint64 addText(const QByteArray &ascii);
    quint64 addArray(const QList<quint64> &items);
    quint64 addDictionary(const QList<std::pair<quint64, quint64>> &entries);

    QByteArray build(quint64 top = 0) const;

private:
    quint64 add(uchar type, quint64 count, const QByteArray &items);

    QList<QByteArray> objects;
};
