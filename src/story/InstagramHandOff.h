#pragma once

#include <QString>

#include <memory>

class DocumentInteractionController;
class QPixmap;
class QWidget;

// Asking friends for help: a picture of the story screen handed, with a
// caption, to the photo-sharing app the desktop knows by its URL scheme.
class InstagramHandOff
{
public:
    static const QString caption;

    // Whether the desktop has the app at all.
    static bool isAvailable();
    // Where the picture goes: "image.igo" in the player's documents folder.
    static QString picturePath();
    // Writes the picture of screen and makes the hand-off for it, ready for
    // its open-in menu. A picture that cannot be written is logged; the
    // menu is offered all the same.
    static std::unique_ptr<DocumentInteractionController> handOff(QWidget &screen);

private:
    static void writePicture(const QPixmap &picture, const QString &path);
};
