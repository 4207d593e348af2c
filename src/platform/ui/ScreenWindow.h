#pragma once

#include "Screen.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class DeviceProfile;

// The game's window: a portrait device screen on which screens are stacked,
// each presented one over the last, and alerts are shown.
class ScreenWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenWindow(const DeviceProfile &device, QWidget *parent = nullptr);

    // The window that alerts appear in: the last one shown.
    static ScreenWindow *keyWindow();

    void setRootViewController(std::unique_ptr<Screen> screen);
    Screen *rootViewController() const;
    // The screen the player sees: the last one presented.
    Screen *topScreen() const;

    void present(std::unique_ptr<Screen> screen, bool animated);

    static constexpr int crossDissolveMilliseconds = 300;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void install(Screen *screen, bool animated);
    void crossDissolveFrom(Screen *previous);

    QList<QPointer<Screen>> stack;
};
