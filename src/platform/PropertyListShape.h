#pragma once

#include <QtGlobal>

// How much a property list makes of itself once parsed: how deeply its
// arrays and dictionaries nest (a list of scalars nests 1 deep), how many
// values it holds, and how many bytes its texts and data take. A binary list
// may name one value from many places; it is counted at every place, as it
// is copied to each.
struct PropertyListShape
{
    qint64 depth = 0;
    qint64 values = 0;
    qint64 bytes = 0;
};
