#include "PlayerPhoto.h"

#include "RegularFile.h"
#include "ServicesLog.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// A photo ends as a badge a few hundred pixels wide; anything far beyond a
// camera's size is refused before it is decoded into memory.
constexpr qint64 largestPixelCount = 100'000'000;
// A camera's picture is a few megabytes: a file far beyond that is not even
// read into memory.
constexpr qint64 largestFileSize = 64 * 1024 * 1024;

QString photoTooLargeText()
{
    return QStringLiteral("That picture is too large.");
}

QString notAPictureText()
{
    return QStringLiteral("That file is not a picture that can be used.");
}

} // namespace

QImage PlayerPhoto::read(const QString &path, QString *problem)
{
    // The chooser lets the player pick anything with a name, a pipe or a
    // device among them: only a regular file of a sane size is read.
    const RegularFile::Reading file = RegularFile::read(path, largestFileSize);
    if (file.outcome != RegularFile::Outcome::Read) {
        qCWarning(lcServices, "The photo %s is refused: %s", qUtf8Printable(path), qUtf8Printable(file.problem));
        *problem = file.outcome == RegularFile::Outcome::TooLarge ? photoTooLargeText() : notAPictureText();
        return {};
    }
    QBuffer bytes;
    bytes.setData(file.bytes);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > largestPixelCount) {
        *problem = photoTooLargeText();
        return {};
    }
    QImage image = reader.read();
    if (image.isNull())
        *problem = notAPictureText();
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
