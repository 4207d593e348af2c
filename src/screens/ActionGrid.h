#pragma once

#include "DeviceProfile.h"

#include <QWidget>

#include <functional>

class QGridLayout;
class QPushButton;

// The title screen's quieter buttons, under the player's card, two a row.
class ActionGrid : public QWidget
{
    Q_OBJECT
public:
    ActionGrid(const DeviceProfile &device, QWidget *parent);

    // In the next free cell.
    void add(const QString &title, const QString &name, const std::function<void()> &clicked);
    // Across a row of its own.
    void addWide(const QString &title, const QString &name, const std::function<void()> &clicked);

private:
    QPushButton *button(const QString &title, const QString &name, const std::function<void()> &clicked);

    QGridLayout *grid;
    // A finger high on the phone, grown on the tablet.
    int buttonHeight;
    int cells = 0;
};
