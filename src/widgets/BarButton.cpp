#include "BarButton.h"

BarButton::BarButton(const QString &title, const QString &name, const BarMetrics &bars, QWidget *parent)
    : Button(parent)
{
    setObjectName(name);
    setText(title);
    QFont barFont = font();
    barFont.setPixelSize(bars.buttonTextSize);
    setFont(barFont);
}
