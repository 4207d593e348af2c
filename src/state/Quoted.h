#pragma once

#include "LogText.h"

#include <QString>

// Text from a story's author, quoted in what the pack check says of it: a
// control character in it is shown, not sent to the terminal.
inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + LogText::untrusted(text) + QLatin1Char('"');
}
