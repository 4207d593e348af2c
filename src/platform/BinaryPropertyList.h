#pragma once

#include "PropertyListShape.h"

#include <QByteArrayView>

#include <optional>

// The objects of a binary property list, found through its trailer and
// offset table without libplist: enough to tell, before libplist parses the
// list, whether it would abort, crash or run away on it.
class BinaryPropertyList
{
public:
    static bool isBinary(QByteArrayView data) { return data.startsWith("bplist00"); }
    // None when the trailer or the offset table points outside the data.
    static std::optional<BinaryPropertyList> open(QByteArrayView data);

    // Whether a UTF-16 text holds U+0000 or runs past the data. libplist
    // hands out a dictionary key only as a C string and aborts the process
    // when the key's length is not that of its C string, which is what
    // U+0000 in a UTF-16 key gives. Every object the offset table names is
    // looked at, so nothing libplist could reach is missed.
    bool hasUnsafeText() const;

    // The shape of the list from its top object, as libplist would build it.
    // libplist reads each nested array and dictionary by recursion, and
    // copies an object named from many places to each place, so a list a
    // few hundred bytes long can nest a hundred thousand deep or make
    // billions of values. Each object is measured once, whatever the number
    // of places that name it; the measure stops once it is deeper than
    // bound, so it may then fall short in values and bytes. None when an
    // object lies outside the data, names an object that is not there, or
    // holds itself.
    std::optional<PropertyListShape> shape(const PropertyListShape &bound) const;

private:
    // An object's marker, its count of items (of bytes, UTF-16 units,
    // elements or entries) and where its items begin.
    struct Object
    {
        uchar type = 0;
        quint64 count = 0;
        quint64 items = 0;
    };

    explicit BinaryPropertyList(QByteArrayView data) : data(data) {}

    quint64 number(quint64 at, qsizetype size) const;
    // None when the object, or the items its count claims, run past the data.
    std::optional<Object> object(quint64 index) const;
    // How many objects an array or dictionary names (0 for a scalar), and
    // the object an item of it names.
    quint64 childCount(const Object &object) const;
    quint64 child(const Object &object, quint64 item) const;
    // The shape of an object by itself: all of a scalar's or an empty
    // array's, an array's or dictionary's own part otherwise.
    static PropertyListShape ownShape(const Object &object);

    QByteArrayView data;
    int offsetSize = 0;
    int referenceSize = 0;
    quint64 objectCount = 0;
    quint64 topObject = 0;
    quint64 offsetTable = 0;
};
