#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

// A window that shows a widget smaller than it is laid out, for a device
// screen taller than the desktop: Qt draws widgets wrongly at less than one
// device pixel per point, so the shrinking is done by drawing the widget
// through a scaled scene instead. The widget stays its owner's.
class ShrunkWindow : public QGraphicsView
{
    Q_OBJECT
public:
    // Room left for the window's title bar, in points.
    static constexpr int titleBarAllowance = 40;

    // How much a window of size must shrink to fit the available desktop
    // with its title bar: 1 when it fits as it is.
    static qreal scaleToFit(const QSize &size, const QSize &available);

    ShrunkWindow(QWidget *content, qreal scale);
    // Gives the widget back to its owner, unparented and hidden.
    ~ShrunkWindow() override;

private:
    QGraphicsProxyWidget *proxy;
};
