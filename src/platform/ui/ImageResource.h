#pragma once

#include <QPixmap>
#include <QString>

class Bundle;

// Pictures by name, in the variant that stays sharp: the tablet's own
// ("~ipad") where there is one, at the density ("@2x", "@3x") the screen
// needs.
class ImageResource
{
public:
    // name without its ".png"; devicePixelRatio of the screen it will be
    // drawn on. A null pixmap when no variant exists.
    static QPixmap named(const Bundle &bundle, const QString &name, bool isPad, qreal devicePixelRatio);
};
