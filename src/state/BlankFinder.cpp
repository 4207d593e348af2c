#include "BlankFinder.h"

#include <QRegularExpression>

QList<BlankRange> BlankFinder::findBlanks(const QString &text)
{
    // (*ANY) makes every Unicode line terminator (CR, LF, VT, FF, NEL, LS,
    // PS) one that the dot does not match, so no blank spans a line break.
    static const QRegularExpression blank(QStringLiteral("(*ANY)`.+?`"));
    QList<BlankRange> ranges;
    auto matches = blank.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        ranges.append({match.capturedStart(), match.capturedLength()});
    }
    return ranges;
}
