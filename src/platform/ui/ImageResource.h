#pragma once

#include <QPixmap>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class Bundle;
class QPainter;
class QRectF;

// A picture by name in the densities it ships at ("@2x", "@3x"), the
// tablet's own ("~ipad") where it has one. It is drawn in the density the
// scale it is painted at needs, so it stays sharp however the window is
// scaled; each density is read from its file the first time it is needed,
// and copies share what was read.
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
    QPixmap density(size_t index) const;

    // 1x, 2x and 3x: the file, empty where the picture does not ship, and
    // the picture once read.
    struct Densities
    {
        std::array<QString, 3> paths;
        std::array<std::optional<QPixmap>, 3> read;
    };
    std::shared_ptr<Densities> densities = std::make_shared<Densities>();
};
