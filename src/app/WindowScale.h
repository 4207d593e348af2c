#pragma once

#include <QSize>
#include <QString>

class DeviceProfile;
class Profile;

// The scale the game's window opens at on a device, and the scale the player
// chose by resizing it, kept for that device's next run in a small file in
// the profile folder. When the player sets Qt's own scale (QT_SCALE_FACTOR)
// that one applies instead: the window opens at the screen's size in points
// and the run keeps nothing.
class WindowScale
{
public:
    static constexpr QLatin1StringView fileName{"window-scale.json"};

    // available: the desktop's room for the window.
    WindowScale(const Profile &profile, const DeviceProfile &device, const QSize &available);

    // The remembered scale, else the device's desktop scale, made smaller
    // where the desktop is too small for it.
    qreal startScale() const { return start; }
    // Keeps the scale the player left the window at. A window still at its
    // start scale was never resized: what the desktop chose is not kept.
    void remember(qreal scale) const;

private:
    QString path;
    QString deviceKey;
    bool qtScaleChosen;
    qreal start;
};
