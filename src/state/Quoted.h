#pragma once

#include <QString>

// Text from a story's author, quoted in what the pack check says of it.
inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}
