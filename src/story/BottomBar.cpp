#include "BottomBar.h"

#include "BarButton.h"

#include <QPainter>
#include <QStyleOption>
#include <QVariantAnimation>

BottomBar::BottomBar(const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
    , bars(device)
    , buttonWidth(device.fromPhone(120))
    , buttonInset(device.fromPhone(8))
    , previous(new BarButton(tr("Previous"), QStringLiteral("prevButton"), bars, this))
    , next(new BarButton(tr("Next"), QStringLiteral("nextButton"), bars, this))
    , fade(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("bottomView"));
    setStyleSheet(QStringLiteral("#bottomView { background: #efe7d6; border-top: 1px solid #d8ccb4; }"));
    setFixedHeight(bars.bottomBarHeight);
    fade->setDuration(fadeMilliseconds);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { drawAt(value.toReal()); });
}

void BottomBar::resizeEvent(QResizeEvent *event)
{
    // The buttons are as high as the top bar's, centred in the taller bar.
    const int buttonTop = (height() - bars.barHeight) / 2;
    previous->setGeometry(buttonInset, buttonTop, buttonWidth, bars.barHeight);
    next->setGeometry(width() - buttonInset - buttonWidth, buttonTop, buttonWidth, bars.barHeight);
    QWidget::resizeEvent(event);
}

void BottomBar::setAlpha(qreal alpha, bool animated)
{
    fade->stop();
    if (animated) {
        fade->setStartValue(shown);
        fade->setEndValue(alpha);
        fade->start();
    } else {
        drawAt(alpha);
    }
    targetAlpha = alpha;
    // A bar that is not there to see cannot be tapped: taps reach the page.
    setAttribute(Qt::WA_TransparentForMouseEvents, alpha < 0.01);
}

void BottomBar::drawAt(qreal alpha)
{
    shown = alpha;
    previous->setAlpha(alpha);
    next->setAlpha(alpha);
    update();
}

// The style sheet's background and border, at the bar's alpha.
void BottomBar::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setOpacity(shown);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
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
