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
    overlay->hide();
    overlay->deleteLater();
    if (overlay == shown) {
        shown = nullptr;
        showNext();
    }
}

void OverlayLayer::showNext()
{
    while (!waiting.isEmpty() && !shown)
        shown = waiting.takeFirst();
    if (!shown) {
        hide();
        return;
    }
    show();
    raise();
    shown->setGeometry(rect());
    shown->show();
    shown->setFocus(Qt::OtherFocusReason);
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
