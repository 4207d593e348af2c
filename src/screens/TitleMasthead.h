#pragma once

#include "DeviceProfile.h"

#include <QWidget>

class Bundle;

// The top of the title screen's column: the game's icon, its name in the
// stories' typewriter face, and what the game is in one line.
class TitleMasthead : public QWidget
{
    Q_OBJECT
public:
    TitleMasthead(const Bundle &bundle, const DeviceProfile &device, QWidget *parent);
};
