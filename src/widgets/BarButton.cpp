#include "BarButton.h"

BarButton::BarButton(const QString &title, const QString &name, QWidget *parent)
    : Button(parent)
{
    setObjectName(name);
    setText(title);
    QFont barFont = font();
    barFont.setPixelSize(16);
    setFont(barFont);
}
