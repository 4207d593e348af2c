#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A photo a player chose for themselves: read from a file they picked, kept
// as a small square PNG, and read back.
class PlayerPhoto
{
public:
    // Reads the picture at the path, turned upright. A null image, with the
    // reason in problem, when the file is not a picture that can be used.
    static QImage read(const QString &path, QString *problem);

    // The middle square of the image, scaled to side x side.
    static QImage squared(const QImage &image, int side);

    static QByteArray encode(const QImage &photo);
    // A null image when the bytes are not a picture.
    static QImage decode(const QByteArray &bytes);
};
