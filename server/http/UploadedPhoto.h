#pragma once

#include <QByteArray>
#include <QString>

// A photo a player sends at sign-in, as base64 of a PNG or JPEG file. Only
// what Qt decodes as one of the two is taken, and it is kept as a new PNG of
// the middle square, 256 pixels a side: nothing of the uploaded file itself
// (its metadata, its other chunks) is ever served again.
class UploadedPhoto
{
public:
    static constexpr int side = 256;

    // The PNG to keep; empty, with the problem, when the photo is refused.
    static QByteArray squarePng(const QString &base64, QString *problem);
};
