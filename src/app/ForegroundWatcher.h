#pragma once

#include <QObject>

// Tells when the game comes back from the background: the application was
// hidden or suspended and is active again, or a window of the game was
// minimised and is shown again. Merely losing the focus is no background.
class ForegroundWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ForegroundWatcher(QObject *parent = nullptr);

Q_SIGNALS:
    // While the game is still in the background, just before it leaves it.
    void willEnterForeground();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setInBackground(bool background);

    bool inBackground = false;
};
