#pragma once

#include "OverlayLayer.h"
#include "Screen.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class DeviceProfile;

// The game's window: a portrait device screen on which screens are stacked,
// each presented over the last, with the overlay layer (alerts, sheets)
// above them all.
class ScreenWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenWindow(const DeviceProfile &device, QWidget *parent = nullptr);

    // The window that alerts without a screen of their own appear in: the
    // last one shown. None once it is gone.
    static ScreenWindow *keyWindow();

    // A null screen (a scene the storyboard does not have) is refused with a
    // log line; the window stays as it was.
    void setRootViewController(std::unique_ptr<Screen> screen);
    Screen *rootViewController() const;
    // The screen the player sees: the last one presented.
    Screen *topScreen() const;

    // Puts screen over the top one. Screens presented are never taken back,
    // so one that is covered twice over can never be seen again: it goes,
    // and the window holds at most the root, the top screen and the one
    // beneath it.
    void present(std::unique_ptr<Screen> screen, bool animated);
    // Every screen above the root goes, and the root appears again.
    void dismissToRoot(bool animated);

    OverlayLayer &overlays() const { return *overlayLayer; }

    static constexpr int crossDissolveMilliseconds = 300;

protected:
    // Tab stays within what the player sees: the overlay when one shows,
    // else the top screen.
    bool focusNextPrevChild(bool next) override;
    // The focus given to the window goes on to the top screen, whose keys
    // they are.
    void focusInEvent(QFocusEvent *event) override;
    // So do keys that reach the window with the focus outside the top
    // screen (on nothing, its control deleted, say).
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void install(Screen *screen, bool animated);
    void takeFocus(Screen *screen);
    void discard(Screen *screen);
    void crossDissolveFrom(Screen *previous);

    // Screens and the pictures of their transitions live in the screen layer,
    // so that nothing they raise can come over the overlay layer.
    QWidget *screenLayer;
    OverlayLayer *overlayLayer;
    QList<QPointer<Screen>> stack;
};
