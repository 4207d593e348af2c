#pragma once

#include "Button.h"

// A text button of a screen's top or bottom bar, at least a finger high.
class BarButton : public Button
{
    Q_OBJECT
public:
    static constexpr int minimumHeight = 44;

    BarButton(const QString &title, const QString &name, QWidget *parent);
};
