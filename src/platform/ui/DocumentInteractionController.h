#pragma once

#include "UrlOpener.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

class QRect;
class QWidget;

// Hands a file to another application: the open-in menu shows the file (its
// picture, when it is one) and its caption, with one button for each
// application on the desktop that takes files of its type. The chosen
// application is started with the file, and the caption goes to the
// clipboard for the player to paste there, since a desktop application takes
// no caption with a file. Nothing comes back to the game.
class DocumentInteractionController : public QObject
{
    Q_OBJECT
public:
    explicit DocumentInteractionController(const QUrl &fileUrl, QObject *parent = nullptr);

    QUrl url() const { return fileUrl; }
    // The file's type, which decides the applications offered.
    void setUTI(const QString &uti) { type = uti; }
    QString UTI() const { return type; }
    // Extra data for the receiving application; its caption key, when it
    // has one, is shown and copied.
    void setAnnotation(const QVariantMap &annotation) { extra = annotation; }
    QVariantMap annotation() const { return extra; }

    // Presents the menu in inView's window, beside rect (in inView's
    // coordinates) on a window as wide as a tablet's. The menu always shows,
    // with only Cancel when nothing takes the file; the answer is whether
    // some application does.
    bool presentOpenInMenuFromRect(const QRect &rect, QWidget *inView, bool animated);

private:
    void openInChosenApplication(int buttonIndex);
    QString caption() const;

    QUrl fileUrl;
    QString type;
    QVariantMap extra;
    QList<DesktopApplication> offered;
};
