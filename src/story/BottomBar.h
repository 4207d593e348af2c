#pragma once

#include "BarMetrics.h"

#include <QWidget>

class BarButton;
class QVariantAnimation;

// The bar at the foot of the story with Previous and Next, shown only when
// the reader nears the end of the text: it fades in and out. It draws itself
// and its buttons at its alpha, so the fade works wherever it is drawn.
class BottomBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fadeMilliseconds = 500;

    // As high as the device's bottom bar.
    BottomBar(const DeviceProfile &device, QWidget *parent);

    BarButton *previousButton() const { return previous; }
    BarButton *nextButton() const { return next; }

    void setAlpha(qreal alpha, bool animated);
    // The alpha it is drawn at this moment.
    qreal shownAlpha() const { return shown; }
    // From fully hidden to fully shown, unless already shown; and back.
    void fadeIn();
    void fadeOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawAt(qreal alpha);

    const BarMetrics bars;
    // The buttons' width and their room from the bar's ends.
    const int buttonWidth;
    const int buttonInset;
    BarButton *previous;
    BarButton *next;
    QVariantAnimation *fade;
    // The alpha the bar is at or fading to: a fade under way counts as done,
    // so a scroll during a fade-in does not start it over.
    qreal targetAlpha = 1;
    qreal shown = 1;
};
