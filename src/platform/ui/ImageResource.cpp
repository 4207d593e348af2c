#include "ImageResource.h"

#include "Bundle.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
const std::array<QString, 3> densitySuffixes{QString(), QStringLiteral("@2x"), QStringLiteral("@3x")};
} // namespace

ImageResource ImageResource::named(const Bundle &bundle, const QString &name, bool isPad)
{
    // The tablet's own pictures are drawn for its layout: when there is one,
    // a sharper phone picture never stands in for it.
    const QStringList idioms = isPad ? QStringList{QStringLiteral("~ipad"), QString()} : QStringList{QString()};
    for (const QString &idiom : idioms) {
        ImageResource image;
        for (size_t d = 0; d < densitySuffixes.size(); ++d)
            image.densities->paths[d] = bundle.pathForResource(name + idiom + densitySuffixes[d], QStringLiteral("png"));
        if (!image.isNull())
            return image;
    }
    return {};
}

bool ImageResource::isNull() const
{
    return std::all_of(densities->paths.cbegin(), densities->paths.cend(),
                       [](const QString &path) { return path.isEmpty(); });
}

// A screen is built with every picture it may show, at every density it
// ships: read only when drawn, a picture costs the launch only the density
// the window is drawn at.
QPixmap ImageResource::density(size_t index) const
{
    std::optional<QPixmap> &read = densities->read[index];
    if (!read)
        read = densities->paths[index].isEmpty() ? QPixmap() : QPixmap(densities->paths[index]);
    return *read;
}

QPixmap ImageResource::variant(qreal effectiveScale) const
{
    const int needed = effectiveScale > 2 ? 2 : effectiveScale > 1 ? 1 : 0;
    for (int d = needed; d >= 0; --d) {
        if (const QPixmap picture = density(size_t(d)); !picture.isNull())
            return picture;
    }
    for (int d = needed + 1; d < int(densitySuffixes.size()); ++d) {
        if (const QPixmap picture = density(size_t(d)); !picture.isNull())
            return picture;
    }
    return {};
}

void ImageResource::draw(QPainter &painter, const QRectF &target) const
{
    // The device transform holds every scale between the picture and the
    // pixels: the window's, and the screen's own pixel ratio.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    const QPixmap picture = variant(scale);
    painter.drawPixmap(target, picture, picture.rect());
}
