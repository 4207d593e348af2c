#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

// The window the player sizes freely: it shows a device screen, laid out at
// its size in points, scaled to fit and centred, with quiet margins around
// it. The screen is drawn through a scaled scene, so text is drawn at the
// scale rather than stretched, and Qt draws widgets rightly below one device
// pixel per point too. The screen stays its owner's.
class ScaledWindow : public QGraphicsView
{
    Q_OBJECT
public:
    // Room left for the window's title bar, in points.
    static constexpr int titleBarAllowance = 40;
    // Below this a device screen is too small to read or to tap.
    static constexpr qreal smallestScale = 0.3;

    // Where a screen of contentSize sits in a window of windowSize.
    struct Fit
    {
        qreal scale;
        QPointF origin;
    };
    static Fit fit(const QSize &contentSize, const QSize &windowSize);

    // The largest scale, up to wanted, at which a window showing a screen of
    // size fits the available desktop with its title bar.
    static qreal scaleToFit(const QSize &size, const QSize &available, qreal wanted);

    // Opens at scale: the window is the screen's size times scale.
    ScaledWindow(QWidget *content, qreal scale);
    // Gives the screen back to its owner, unparented and hidden.
    ~ScaledWindow() override;

    qreal scale() const { return currentScale; }

Q_SIGNALS:
    void scaleChanged(qreal scale);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize sizeAt(qreal scale) const;
    void place(qreal scale, const QPointF &origin);

    QGraphicsProxyWidget *proxy;
    QSize contentSize;
    qreal currentScale;
};
