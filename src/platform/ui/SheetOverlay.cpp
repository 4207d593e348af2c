#include "SheetOverlay.h"

#include "KeyboardFocus.h"
#include "ScreenWindow.h"
#include "UiLog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QPropertyAnimation>

SheetOverlay::SheetOverlay(Placement placement, int maximumCardWidth)
    : placement(placement)
    , maximumCardWidth(maximumCardWidth)
    , cardWidget(new QWidget(this))
    , slide(new QPropertyAnimation(cardWidget, "pos", this))
{
    cardWidget->setObjectName(QStringLiteral("sheetCard"));
    slide->setDuration(slideMilliseconds);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    setFocusPolicy(Qt::StrongFocus);
}

SheetOverlay *SheetOverlay::present(std::unique_ptr<SheetOverlay> sheet, QWidget *view, bool animated)
{
    ScreenWindow *window = nullptr;
    for (QWidget *widget = view; widget && !window; widget = widget->parentWidget())
        window = qobject_cast<ScreenWindow *>(widget);
    if (!window)
        window = ScreenWindow::keyWindow();
    if (!window) {
        qCWarning(lcUi) << "A sheet was shown with no game window open, so nobody saw it:" << sheet->objectName();
        return nullptr;
    }
    sheet->hostWindow = window;
    sheet->slidesIn = animated;
    SheetOverlay *shown = sheet.get();
    window->overlays().present(std::move(sheet));
    return shown;
}

void SheetOverlay::setAnchor(QWidget *view, const QRect &rect)
{
    anchorView = view;
    anchorRect = rect;
}

bool SheetOverlay::opensAsPopover() const
{
    return placement == Placement::Menu && width() >= popoverWindowWidth && anchorView && hostWindow
        && hostWindow->isAncestorOf(anchorView);
}

QRect SheetOverlay::restingCardGeometry() const
{
    const int cardWidth = qMin(maximumCardWidth, width() - 2 * margin);
    cardWidget->ensurePolished();
    int cardHeight = cardWidget->heightForWidth(cardWidth);
    if (cardHeight < 0)
        cardHeight = cardWidget->sizeHint().height();
    cardHeight = qMin(cardHeight, height() - 2 * margin);
    const QSize size(cardWidth, cardHeight);
    const int x = (width() - cardWidth) / 2;
    if (opensAsPopover())
        return popoverGeometry(size);
    if (placement == Placement::Menu)
        return QRect(QPoint(x, height() - margin - cardHeight), size);
    return QRect(QPoint(x, (height() - cardHeight) / 2), size);
}

// Below the anchor when the card fits there, else above it; always inside
// the window.
QRect SheetOverlay::popoverGeometry(const QSize &size) const
{
    const QRect anchor(anchorView->mapTo(hostWindow, anchorRect.topLeft()), anchorRect.size());
    const int x = qBound(margin, anchor.center().x() - size.width() / 2, width() - margin - size.width());
    int y = anchor.y() + anchor.height() + margin;
    if (y + size.height() > height() - margin)
        y = qMax(margin, anchor.top() - margin - size.height());
    return QRect(QPoint(x, y), size);
}

void SheetOverlay::showEvent(QShowEvent *event)
{
    const QRect resting = restingCardGeometry();
    if (slidesIn && !opensAsPopover()) {
        slidesIn = false;
        const QPoint below(resting.x(), height());
        cardWidget->setGeometry(QRect(below, resting.size()));
        slide->setStartValue(below);
        slide->setEndValue(resting.topLeft());
        slide->start();
    } else {
        cardWidget->setGeometry(resting);
    }
    QWidget::showEvent(event);
}

void SheetOverlay::resizeEvent(QResizeEvent *event)
{
    slide->stop();
    cardWidget->setGeometry(restingCardGeometry());
    QWidget::resizeEvent(event);
}

void SheetOverlay::refitCard()
{
    const QRect resting = restingCardGeometry();
    if (slide->state() == QAbstractAnimation::Running) {
        cardWidget->resize(resting.size());
        slide->setEndValue(resting.topLeft());
    } else {
        cardWidget->setGeometry(resting);
    }
}

void SheetOverlay::dismissSheet()
{
    slide->stop();
    // Only a presented sheet belongs to the window; one never presented is
    // its maker's to delete.
    if (auto *layer = qobject_cast<OverlayLayer *>(parentWidget()))
        layer->dismiss(this);
}

QString SheetOverlay::sheetStyle()
{
    return QStringLiteral(
        "QFrame[group=\"true\"] { background: #f7f3ea; border-radius: 12px; }"
        "QFrame[rule=\"true\"] { background: #d8d0c0; border: none; min-height: 1px; max-height: 1px; }"
        "QLabel { color: #3A3633; font-size: 15px; }"
        "QLabel[quiet=\"true\"] { color: #6E665E; font-size: 13px; }"
        "QPushButton { border: none; background: transparent; color: #1f6fb2; font-size: 18px;"
        "  min-height: 48px; padding: 0 12px; }"
        "QPushButton:pressed { background: #e9e2d3; }"
        "QPushButton:focus { background: #e3ebf3; }"
        "QPushButton[separated=\"true\"] { border-top: 1px solid #d8d0c0; }"
        "QPushButton[role=\"cancel\"], QPushButton[role=\"primary\"] { font-weight: bold; }"
        "QPushButton[role=\"destructive\"] { color: #E07A5F; }");
}

void SheetOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (KeyboardFocus::isReturn(event) && KeyboardFocus::pressFocusedButton(this))
        return;
    QWidget::keyPressEvent(event);
}

void SheetOverlay::mousePressEvent(QMouseEvent *event)
{
    if (placement == Placement::Menu && !cardWidget->geometry().contains(event->position().toPoint())) {
        cancel();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SheetOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

QFrame *SheetOverlay::fillCardWithGroup()
{
    auto *group = new QFrame(cardWidget);
    group->setProperty("group", true);
    auto *outer = new QVBoxLayout(cardWidget);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(group);
    return group;
}
