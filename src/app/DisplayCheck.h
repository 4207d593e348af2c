#pragma once

#include <QString>
#include <QStringList>

// Whether the game can open a window here; when not, the one sentence that
// says what to do instead.
class DisplayCheck
{
public:
    // Empty when a display is there (or a Qt platform was chosen by hand).
    static QString problem(const QStringList &qtArguments);
};
