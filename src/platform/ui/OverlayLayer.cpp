#include "OverlayLayer.h"

#include <QChildEvent>
#include <QEvent>

OverlayLayer::OverlayLayer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("overlayLayer"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    // Hidden while empty, so that every tap and key reaches the screens.
    hide();
}

void OverlayLayer::present(std::unique_ptr<QWidget> overlay)
{
    QWidget *added = overlay.release();
    added->setParent(this);
    added->hide();
    waiting.append(added);
    if (!shown)
        showNext();
}

void OverlayLayer::dismiss(QWidget *overlay)
{
    waiting.removeAll(overlay);
    // The keys move on before the overlay is hidden: a hidden overlay would
    // hand them to whatever comes next in the window.
    if (overlay == shown) {
        shown = nullptr;
        showNext();
    }
    overlay->hide();
    overlay->deleteLater();
}

void OverlayLayer::showNext()
{
    while (!waiting.isEmpty() && !shown)
        shown = waiting.takeFirst();
    if (!shown) {
        giveFocusBack();
        hide();
        return;
    }
    if (QWidget *focus = window()->focusWidget(); !isAncestorOf(focus))
        focusBefore = focus;
    show();
    raise();
    shown->setGeometry(rect());
    shown->show();
    // As a popup takes the keys: what had them is interrupted, not left, and
    // gets them back as it was (a blank being answered stays answered).
    shown->setFocus(Qt::PopupFocusReason);
}

void OverlayLayer::giveFocusBack()
{
    // The window's own record of its focus: the application's names the
    // view around it when the window is drawn scaled.
    QWidget *focus = window()->focusWidget();
    if (!focus || isAncestorOf(focus)) {
        if (focusBefore && focusBefore->isVisible() && focusBefore->isEnabled())
            focusBefore->setFocus(Qt::PopupFocusReason);
        else
            parentWidget()->setFocus(Qt::OtherFocusReason);
    }
    focusBefore = nullptr;
}

// An overlay deleted or taken away by its owner while showing must not leave
// the layer blocking the screens. (No such event comes while the layer itself
// is being destroyed.)
void OverlayLayer::childEvent(QChildEvent *event)
{
    if (event->removed() && isVisible() && (!shown || event->child() == shown)) {
        shown = nullptr;
        showNext();
    }
    QWidget::childEvent(event);
}

bool OverlayLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (shown)
            shown->setGeometry(rect());
    }
    return QWidget::eventFilter(watched, event);
}
