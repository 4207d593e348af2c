#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

// The window's top layer: alerts, action sheets and sheets, above every
// screen and every transition. One overlay shows at a time, over the whole
// window; the others wait their turn in the order they came.
class OverlayLayer : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayLayer(QWidget *window);

    // Takes the overlay and shows it now, or once those before it are done.
    void present(std::unique_ptr<QWidget> overlay);
    // The overlay is done, shown or still waiting: it goes, and the next one
    // shows.
    void dismiss(QWidget *overlay);

    QWidget *current() const { return shown; }
    qsizetype waitingCount() const { return waiting.size(); }

protected:
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNext();
    void giveFocusBack();

    QPointer<QWidget> shown;
    // Where the keys were before the first overlay came; they go back there
    // when the last one is done, if it can still take them.
    QPointer<QWidget> focusBefore;
    QList<QPointer<QWidget>> waiting;
};
