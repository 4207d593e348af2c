#include "ScreenWindow.h"

#include "DeviceProfile.h"
#include "KeyboardFocus.h"
#include "UiLog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

QPointer<ScreenWindow> &key()
{
    static QPointer<ScreenWindow> window;
    return window;
}

// The picture of a screen, drawn fading: painted with an opacity rather than
// through a graphics effect, so it fades wherever the window is drawn.
class FadingPicture : public QWidget
{
public:
    FadingPicture(const QPixmap &picture, QWidget *parent)
        : QWidget(parent)
        , picture(picture)
    {
    }
    void setOpacity(qreal value)
    {
        opacity = value;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity);
        painter.drawPixmap(rect(), picture);
    }

private:
    QPixmap picture;
    qreal opacity = 1;
};

} // namespace

ScreenWindow::ScreenWindow(const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
    , screenLayer(new QWidget(this))
    , overlayLayer(new OverlayLayer(this))
{
    setFixedSize(device.screenSize());
    setWindowTitle(QStringLiteral("Quorrin"));
    screenLayer->setObjectName(QStringLiteral("screenLayer"));
    screenLayer->setGeometry(rect());
    key() = this;
}

ScreenWindow *ScreenWindow::keyWindow()
{
    return key();
}

void ScreenWindow::showEvent(QShowEvent *event)
{
    key() = this;
    QWidget::showEvent(event);
}

bool ScreenWindow::focusNextPrevChild(bool next)
{
    if (QWidget *overlay = overlayLayer->current(); overlay && overlay->isVisible()) {
        KeyboardFocus::moveWithin(overlay, next);
        return true;
    }
    if (Screen *screen = topScreen())
        return screen->focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

void ScreenWindow::focusInEvent(QFocusEvent *event)
{
    if (Screen *screen = topScreen())
        screen->setFocus(event->reason());
    QWidget::focusInEvent(event);
}

void ScreenWindow::keyPressEvent(QKeyEvent *event)
{
    Screen *screen = topScreen();
    QWidget *focus = focusWidget();
    if (screen && !overlayLayer->isVisible() && focus != screen && !screen->isAncestorOf(focus)) {
        screen->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(screen, event);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScreenWindow::resizeEvent(QResizeEvent *event)
{
    screenLayer->setGeometry(rect());
    for (const QPointer<Screen> &screen : std::as_const(stack)) {
        if (screen)
            screen->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

void ScreenWindow::setRootViewController(std::unique_ptr<Screen> screen)
{
    if (!screen) {
        qCCritical(lcUi) << "No root screen was given to the window; it keeps what it shows";
        return;
    }
    // The old screens may be running the code that replaces them.
    for (const QPointer<Screen> &old : std::as_const(stack))
        discard(old);
    Screen *root = screen.release();
    stack = {root};
    install(root, false);
}

Screen *ScreenWindow::rootViewController() const
{
    return stack.isEmpty() ? nullptr : stack.first().data();
}

Screen *ScreenWindow::topScreen() const
{
    return stack.isEmpty() ? nullptr : stack.last().data();
}

void ScreenWindow::present(std::unique_ptr<Screen> screen, bool animated)
{
    if (!screen) {
        qCCritical(lcUi) << "No screen was given to present; the window keeps what it shows";
        return;
    }
    Screen *previous = topScreen();
    Screen *next = screen.release();
    stack.append(next);
    install(next, animated);
    while (stack.size() > 3)
        discard(stack.takeAt(1));
    if (!previous)
        return;
    if (animated && next->modalTransitionStyle() == Screen::TransitionStyle::CrossDissolve)
        crossDissolveFrom(previous);
    previous->hide();
}

void ScreenWindow::dismissToRoot(bool animated)
{
    Screen *previous = topScreen();
    Screen *root = rootViewController();
    if (!root || previous == root)
        return;
    root->presented = nullptr;
    root->viewWillAppear(animated);
    root->show();
    root->raise();
    takeFocus(root);
    if (animated)
        crossDissolveFrom(previous);
    while (stack.size() > 1)
        discard(stack.takeLast());
}

// The screen may be running the code that dismisses it: it goes once that
// has returned.
void ScreenWindow::discard(Screen *screen)
{
    if (!screen)
        return;
    screen->hide();
    screen->deleteLater();
}

void ScreenWindow::install(Screen *screen, bool animated)
{
    screen->setParent(screenLayer);
    screen->shownIn = this;
    screen->setGeometry(rect());
    screen->loadViewIfNeeded();
    screen->viewWillAppear(animated);
    screen->show();
    screen->raise();
    takeFocus(screen);
}

// A screen that appears takes the keys, before the one it covers is hidden:
// a hidden control would hand its focus on to whatever comes next in the
// window, a blank of the new story, say. An alert or a sheet keeps them.
void ScreenWindow::takeFocus(Screen *screen)
{
    if (!overlayLayer->isAncestorOf(focusWidget()))
        screen->setFocus(Qt::OtherFocusReason);
}

// The old screen's picture fades out over the new one.
void ScreenWindow::crossDissolveFrom(Screen *previous)
{
    auto *snapshot = new FadingPicture(previous->grab(), screenLayer);
    snapshot->setObjectName(QStringLiteral("crossDissolveSnapshot"));
    snapshot->setGeometry(rect());
    snapshot->show();
    snapshot->raise();
    auto *fade = new QVariantAnimation(snapshot);
    fade->setDuration(crossDissolveMilliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QVariantAnimation::valueChanged, snapshot,
            [snapshot](const QVariant &value) { snapshot->setOpacity(value.toReal()); });
    connect(fade, &QVariantAnimation::finished, snapshot, &QObject::deleteLater);
    fade->start();
}
