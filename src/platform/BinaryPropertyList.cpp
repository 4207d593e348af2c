#include "BinaryPropertyList.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype binaryTrailerSize = 32;

// Marker types (the high four bits of an object's first byte).
constexpr uchar binaryData = 0x4;
constexpr uchar binaryAsciiText = 0x5;
constexpr uchar binaryUtf16Text = 0x6;
constexpr uchar binaryArray = 0xA;
constexpr uchar binarySet = 0xC;
constexpr uchar binaryDictionary = 0xD;

bool isCountedType(uchar type)
{
    return type == binaryData || type == binaryAsciiText || type == binaryUtf16Text || type == binaryArray
        || type == binarySet || type == binaryDictionary;
}

// A measure past its bound stays just past it: shared objects can make
// counts no integer holds.
PropertyListShape combinedShape(PropertyListShape into, const PropertyListShape &item, const PropertyListShape &bound)
{
    into.depth = std::max(into.depth, item.depth);
    into.values = std::min(into.values + item.values, bound.values + 1);
    into.bytes = std::min(into.bytes + item.bytes, bound.bytes + 1);
    return into;
}

} // namespace

std::optional<BinaryPropertyList> BinaryPropertyList::open(QByteArrayView data)
{
    if (!isBinary(data) || data.size() < 8 + binaryTrailerSize)
        return std::nullopt;
    BinaryPropertyList list(data);
    const auto size = quint64(data.size());
    const quint64 trailer = size - binaryTrailerSize;
    list.offsetSize = uchar(data.at(qsizetype(trailer) + 6));
    list.referenceSize = uchar(data.at(qsizetype(trailer) + 7));
    list.objectCount = list.number(trailer + 8, 8);
    list.topObject = list.number(trailer + 16, 8);
    list.offsetTable = list.number(trailer + 24, 8);
    if (list.offsetSize < 1 || list.offsetSize > 8 || list.referenceSize < 1 || list.referenceSize > 8
        || list.offsetTable >= size || list.objectCount > (size - list.offsetTable) / quint64(list.offsetSize)
        || list.topObject >= list.objectCount) {
        return std::nullopt;
    }
    return list;
}

quint64 BinaryPropertyList::number(quint64 at, qsizetype size) const
{
    quint64 value = 0;
    for (qsizetype i = 0; i < size; ++i)
        value = (value << 8) | uchar(data.at(qsizetype(at) + i));
    return value;
}

std::optional<BinaryPropertyList::Object> BinaryPropertyList::object(quint64 index) const
{
    const auto size = quint64(data.size());
    const quint64 offset = number(offsetTable + index * quint64(offsetSize), offsetSize);
    if (offset >= size)
        return std::nullopt;
    const auto marker = uchar(data.at(qsizetype(offset)));
    Object object{uchar(marker >> 4), 0, offset + 1};
    if (!isCountedType(object.type))
        return object;
    object.count = marker & 0x0F;
    if (object.count == 0x0F) {
        // The count follows as an integer object of 1, 2, 4 or 8 bytes.
        const quint64 at = offset + 1;
        if (at >= size || (uchar(data.at(qsizetype(at))) & 0xF0) != 0x10)
            return std::nullopt;
        const qsizetype countSize = qsizetype(1) << (uchar(data.at(qsizetype(at))) & 0x0F);
        if (countSize > 8 || quint64(countSize) >= size - at)
            return std::nullopt;
        object.count = number(at + 1, countSize);
        object.items = at + 1 + quint64(countSize);
    }
    const quint64 itemSize = object.type == binaryUtf16Text ? 2
                             : object.type == binaryDictionary ? 2 * quint64(referenceSize)
                             : object.type == binaryArray || object.type == binarySet ? quint64(referenceSize)
                                                                                     : 1;
    if (object.count > (size - object.items) / itemSize)
        return std::nullopt;
    return object;
}

quint64 BinaryPropertyList::childCount(const Object &object) const
{
    if (object.type == binaryArray || object.type == binarySet)
        return object.count;
    return object.type == binaryDictionary ? 2 * object.count : 0;
}

quint64 BinaryPropertyList::child(const Object &object, quint64 item) const
{
    return number(object.items + item * quint64(referenceSize), referenceSize);
}

bool BinaryPropertyList::hasUnsafeText() const
{
    for (quint64 index = 0; index < objectCount; ++index) {
        const std::optional<Object> text = object(index);
        if (!text)
            return true;
        if (text->type != binaryUtf16Text)
            continue;
        for (quint64 at = text->items, end = text->items + text->count * 2; at < end; at += 2) {
            if (data.at(qsizetype(at)) == 0 && data.at(qsizetype(at) + 1) == 0)
                return true;
        }
    }
    return false;
}

PropertyListShape BinaryPropertyList::ownShape(const Object &object)
{
    const bool isContainer = object.type == binaryArray || object.type == binarySet || object.type == binaryDictionary;
    qint64 bytes = 0;
    if (object.type == binaryData || object.type == binaryAsciiText)
        bytes = qint64(object.count);
    else if (object.type == binaryUtf16Text)
        bytes = qint64(object.count * 2);
    return PropertyListShape{isContainer ? 1 : 0, 1, bytes};
}

std::optional<PropertyListShape> BinaryPropertyList::shape(const PropertyListShape &bound) const
{
    // Each object is measured once at most, so the measure costs no more
    // than the list's size; a list naming more objects than it may hold
    // values is measured no further.
    if (objectCount > quint64(bound.values))
        return PropertyListShape{0, qint64(objectCount), 0};
    enum class Mark : uchar { Unseen, Open, Measured };
    std::vector<Mark> marks(objectCount, Mark::Unseen);
    std::vector<PropertyListShape> measures(objectCount);
    // The arrays and dictionaries from the top object down to the one being
    // measured, each with what its items measured so far.
    struct Step
    {
        quint64 index;
        Object object;
        quint64 nextItem;
        PropertyListShape items;
    };
    std::vector<Step> path;
    for (quint64 index = topObject;;) {
        std::optional<PropertyListShape> measure;
        if (marks[index] == Mark::Open)
            return std::nullopt; // an array or dictionary that holds itself
        if (marks[index] == Mark::Measured) {
            measure = measures[index];
        } else {
            const std::optional<Object> entered = object(index);
            if (!entered)
                return std::nullopt;
            if (childCount(*entered) == 0) {
                measure = ownShape(*entered);
                measure->bytes = std::min(measure->bytes, bound.bytes + 1);
                marks[index] = Mark::Measured;
                measures[index] = *measure;
            } else if (qint64(path.size()) >= bound.depth) {
                return PropertyListShape{bound.depth + 1, 0, 0};
            } else {
                marks[index] = Mark::Open;
                path.push_back({index, *entered, 0, {}});
            }
        }
        // Hands each finished measure up the path, to the first array or
        // dictionary with an item left to measure.
        for (;;) {
            if (path.empty())
                return measure;
            Step &step = path.back();
            if (measure)
                step.items = combinedShape(step.items, *measure, bound);
            if (step.nextItem < childCount(step.object))
                break;
            measure = combinedShape(ownShape(step.object), step.items, bound);
            measure->depth = step.items.depth + 1;
            marks[step.index] = Mark::Measured;
            measures[step.index] = *measure;
            path.pop_back();
        }
        Step &step = path.back();
        index = child(step.object, step.nextItem++);
        if (index >= objectCount)
            return std::nullopt;
    }
}
