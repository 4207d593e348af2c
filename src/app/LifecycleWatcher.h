#pragma once

#include <QObject>

// The phone's application states, read from the desktop's: a window of the
// game minimised (hidden by the desktop, or hidden with the whole game) is
// the game going to the background, restored it is the game coming back;
// the game's windows
// gaining the focus is the game becoming active, losing it resigning.
class LifecycleWatcher : public QObject
{
    Q_OBJECT
public:
    explicit LifecycleWatcher(QObject *parent = nullptr);

    bool isInBackground() const { return inBackground; }

Q_SIGNALS:
    void willResignActive();
    void didEnterBackground();
    // While the game is still in the background, just before it leaves it.
    void willEnterForeground();
    void didBecomeActive();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);
    void setInBackground(bool background);

    bool inBackground = false;
    bool active = false;
};
