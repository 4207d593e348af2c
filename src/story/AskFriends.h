#pragma once

#include <QObject>

#include <memory>

class DocumentInteractionController;
class QAbstractButton;
class QWidget;
class Screen;

// Asking friends for help with a blank: a picture of the story handed to the
// photo-sharing app through its open-in menu, or an alert when the desktop
// does not have the app.
class AskFriends : public QObject
{
    Q_OBJECT
public:
    // button: the one the player asks with, where the menu opens beside on
    // a tablet.
    AskFriends(Screen &screen, const QAbstractButton &button, bool isPad);
    ~AskFriends() override;

private:
    void ask(const QWidget &button);

    Screen &screen;
    bool isPad;
    // Holds the picture handed to friends while its menu shows.
    std::unique_ptr<DocumentInteractionController> docController;
};
