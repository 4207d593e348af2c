// Property lists, XML or binary, as a hostile file could hold them. Before
// libplist parses a list, the game measures what it would make of it and
// refuses one beyond the limits, since libplist crashes on a deep list and
// runs away on a shared one; the measure must never fall short of what
// libplist builds, or a list past the limits gets through to it.

#include "BinaryPropertyList.h"
#include "FuzzProcess.h"
#include "PropertyList.h"
#include "Requirement.h"
#include "XmlPropertyListScan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// What a read list made: how deeply it nests, and how many values it holds.
PropertyListShape shapeRead(const QVariant &value)
{
    QVariantList items;
    if (value.typeId() == QMetaType::QVariantList)
        items = value.toList();
    else if (value.typeId() == QMetaType::QVariantMap)
        items = value.toMap().values();
    else
        return PropertyListShape{0, 1, 0};
    PropertyListShape shape{0, 1, 0};
    for (const QVariant &item : std::as_const(items)) {
        const PropertyListShape inner = shapeRead(item);
        shape.depth = std::max(shape.depth, inner.depth);
        shape.values += inner.values;
    }
    ++shape.depth;
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<QVariant> root = PropertyList::fromData(bytes, &error);
    requireThat(root.has_value() == error.isEmpty(), "a list is refused exactly when a reason says why");
    if (!root)
        return 0;

    // A list read starts as it did (a byte-order mark aside), so it is
    // measured here as the reader measured it.
    const QByteArray list = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    const std::optional<PropertyListShape> measured =
        BinaryPropertyList::isBinary(list) ? BinaryPropertyList::open(list)->shape(PropertyList::limits)
                                           : XmlPropertyListScan::shape(list);
    requireThat(measured.has_value(), "a list read was measured");
    const PropertyListShape read = shapeRead(*root);
    requireThat(read.depth <= measured->depth, "a list read nests no deeper than measured");
    requireThat(read.values <= measured->values, "a list read holds no more values than measured");
    requireThat(read.depth <= PropertyList::limits.depth && read.values <= PropertyList::limits.values,
                "a list read is within the limits");
    return 0;
}
