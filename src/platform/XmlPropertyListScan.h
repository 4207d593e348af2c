#pragma once

#include "PropertyListShape.h"

#include <QByteArrayView>

// A look through an XML property list, before libplist parses it, for how
// deeply its arrays and dictionaries nest and how many values it holds.
// libplist parses any depth, but frees what it built by recursion and
// crashes on a list some 200,000 deep, so a deep list must be refused
// unparsed.
//
// The markup is told apart as libplist tells it: comments, CDATA sections,
// processing instructions and the document type are skipped where libplist
// skips them, with double-quoted stretches skipped inside processing
// instructions, the document type and tags, and a tag's name ends at a NUL
// byte. Anything libplist would stop at is looked past, and a tag it would
// refuse still counts as a value, so the shape is never smaller than what
// libplist builds before it stops.
class XmlPropertyListScan
{
public:
    static PropertyListShape shape(QByteArrayView xml);
};
