#include "PlayerPhoto.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// A photo ends as a badge a few hundred pixels wide; anything far beyond a
// camera's size is refused before it is decoded into memory.
constexpr qint64 largestPixelCount = 100'000'000;

} // namespace

QImage PlayerPhoto::read(const QString &path, QString *problem)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > largestPixelCount) {
        *problem = QStringLiteral("That picture is too large.");
        return {};
    }
    QImage image = reader.read();
    if (image.isNull())
        *problem = QStringLiteral("That file is not a picture that can be used.");
    return image;
}

QImage PlayerPhoto::squared(const QImage &image, int side)
{
    const int edge = qMin(image.width(), image.height());
    const QRect middle((image.width() - edge) / 2, (image.height() - edge) / 2, edge, edge);
    return image.copy(middle).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray PlayerPhoto::encode(const QImage &photo)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    return bytes;
}

QImage PlayerPhoto::decode(const QByteArray &bytes)
{
    return QImage::fromData(bytes, "PNG");
}
