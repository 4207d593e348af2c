#include "ActionGrid.h"

#include <QGridLayout>
#include <QPushButton>

ActionGrid::ActionGrid(const DeviceProfile &device, QWidget *parent)
    : QWidget(parent)
    , grid(new QGridLayout(this))
    , buttonHeight(device.fromPhone(42))
{
    setStyleSheet(QStringLiteral(
        "QPushButton[action=\"true\"] { background: #fbf8f1; color: #1f6fb2; border: 1px solid #d8ccb4;"
        "  border-radius: 10px; font-size: %1px; padding: 0 4px; }"
        "QPushButton[action=\"true\"]:pressed { background: #e9e2d3; }"
        "QPushButton[action=\"true\"]:focus { border: 2px solid #1f6fb2; }")
                      .arg(device.fromPhone(13)));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(device.fromPhone(8));
}

void ActionGrid::add(const QString &title, const QString &name, const std::function<void()> &clicked)
{
    grid->addWidget(button(title, name, clicked), cells / 2, cells % 2);
    ++cells;
}

void ActionGrid::addWide(const QString &title, const QString &name, const std::function<void()> &clicked)
{
    cells += cells % 2;
    grid->addWidget(button(title, name, clicked), cells / 2, 0, 1, 2);
    cells += 2;
}

QPushButton *ActionGrid::button(const QString &title, const QString &name, const std::function<void()> &clicked)
{
    auto *button = new QPushButton(title, this);
    button->setObjectName(name);
    button->setProperty("action", true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumHeight(buttonHeight);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, clicked);
    return button;
}
