#include "UploadedPhoto.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

// A phone's camera takes about 12 megapixels. A file that claims more than
// this is refused before any of it is decoded: a small PNG of one colour can
// unpack to gigabytes.
constexpr qint64 largestPixelCount = 16'000'000;

} // namespace

QByteArray UploadedPhoto::squarePng(const QString &base64, QString *problem)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QBuffer file;
    file.setData(decoded.decoded);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!decoded || (format != "png" && format != "jpeg")) {
        *problem = QStringLiteral("The photo must be a PNG or JPEG file, in base64.");
        return {};
    }
    if (!size.isValid() || qint64(size.width()) * size.height() > largestPixelCount) {
        *problem = QStringLiteral("The photo is too large.");
        return {};
    }
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        *problem = QStringLiteral("The photo cannot be decoded: %1").arg(reader.errorString());
        return {};
    }
    const int edge = qMin(image.width(), image.height());
    const QImage square = image.copy((image.width() - edge) / 2, (image.height() - edge) / 2, edge, edge)
                              .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!square.save(&out, "PNG")) {
        *problem = QStringLiteral("The photo cannot be decoded.");
        return {};
    }
    return png;
}
