#pragma once

#include "BarMetrics.h"
#include "Button.h"

// A text button of a screen's top or bottom bar, at least a finger high.
class BarButton : public Button
{
    Q_OBJECT
public:
    BarButton(const QString &title, const QString &name, const BarMetrics &bars, QWidget *parent);
};
