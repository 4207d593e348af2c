#include "BottomBar.h"

#include "BarButton.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

BottomBar::BottomBar(QWidget *parent)
    : QWidget(parent)
    , previous(new BarButton(tr("Previous"), QStringLiteral("prevButton"), this))
    , next(new BarButton(tr("Next"), QStringLiteral("nextButton"), this))
    , opacity(new QGraphicsOpacityEffect(this))
    , fade(new QPropertyAnimation(opacity, "opacity", this))
{
    setObjectName(QStringLiteral("bottomView"));
    setAttribute(Qt::WA_StyledBackground);
    setGraphicsEffect(opacity);
    fade->setDuration(fadeMilliseconds);
}

void BottomBar::resizeEvent(QResizeEvent *event)
{
    const int buttonTop = (height() - BarButton::minimumHeight) / 2;
    previous->setGeometry(8, buttonTop, 120, BarButton::minimumHeight);
    next->setGeometry(width() - 128, buttonTop, 120, BarButton::minimumHeight);
    QWidget::resizeEvent(event);
}

void BottomBar::setAlpha(qreal alpha, bool animated)
{
    fade->stop();
    if (animated) {
        fade->setStartValue(opacity->opacity());
        fade->setEndValue(alpha);
        fade->start();
    } else {
        opacity->setOpacity(alpha);
    }
    targetAlpha = alpha;
    // A bar that is not there to see cannot be tapped: taps reach the page.
    setAttribute(Qt::WA_TransparentForMouseEvents, alpha < 0.01);
}

void BottomBar::fadeIn()
{
    if (targetAlpha == 1.0)
        return;
    setAlpha(0, false);
    setAlpha(1, true);
}

void BottomBar::fadeOut()
{
    if (targetAlpha == 0.0)
        return;
    setAlpha(1, false);
    setAlpha(0, true);
}
