#pragma once

#include <QObject>

#include <memory>

class DocumentInteractionController;
class QWidget;
class Screen;

// Asking friends for help with a blank: a picture of the story handed to the
// photo-sharing app through its open-in menu, or an alert when the desktop
// does not have the app.
class AskFriends : public QObject
{
    Q_OBJECT
public:
    AskFriends(Screen &screen, bool isPad);
    ~AskFriends() override;

    // button: where the menu opens beside on a tablet.
    void ask(const QWidget &button);

private:
    Screen &screen;
    bool isPad;
    // Holds the picture handed to friends while its menu shows.
    std::unique_ptr<DocumentInteractionController> docController;
};
