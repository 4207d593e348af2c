#pragma once

#include <QPixmap>
#include <QString>

#include <array>

class Bundle;
class QPainter;
class QRectF;

// A picture by name in the densities it ships at ("@2x", "@3x"), the
// tablet's own ("~ipad") where it has one. It is drawn in the density the
// scale it is painted at needs, so it stays sharp however the window is
// scaled.
class ImageResource
{
public:
    ImageResource() = default;
    // name without its ".png". A null resource when no variant exists.
    static ImageResource named(const Bundle &bundle, const QString &name, bool isPad);

    bool isNull() const;
    // The variant for effectiveScale device pixels per point: the density
    // it needs, else the nearest one below, else the nearest above.
    QPixmap variant(qreal effectiveScale) const;
    // Stretched over target, in the variant the painter's scale needs.
    void draw(QPainter &painter, const QRectF &target) const;

private:
    // 1x, 2x and 3x, null where the picture does not ship.
    std::array<QPixmap, 3> densities;
};
