#include "ImageResource.h"

#include "Bundle.h"

#include <QStringList>

QPixmap ImageResource::named(const Bundle &bundle, const QString &name, bool isPad, qreal devicePixelRatio)
{
    QStringList densities;
    if (devicePixelRatio > 2)
        densities.append(QStringLiteral("@3x"));
    if (devicePixelRatio > 1)
        densities.append(QStringLiteral("@2x"));
    densities.append(QString());

    QStringList candidates;
    for (const QString &idiom : isPad ? QStringList{QStringLiteral("~ipad"), QString()} : QStringList{QString()}) {
        for (const QString &density : std::as_const(densities))
            candidates.append(name + idiom + density);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        const QString path = bundle.pathForResource(candidate, QStringLiteral("png"));
        if (!path.isEmpty())
            return QPixmap(path);
    }
    return {};
}
