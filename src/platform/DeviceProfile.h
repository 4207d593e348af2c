#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The device the game pretends to run on: its interface idiom and its
// portrait screen in points. Chosen once at start (--device phone|pad).
class DeviceProfile
{
public:
    enum class Idiom { Phone, Pad };

    static DeviceProfile phone();
    static DeviceProfile pad();
    static std::optional<DeviceProfile> fromName(const QString &name);

    bool isPad() const { return idiom == Idiom::Pad; }
    QSize screenSize() const { return size; }
    // How much the window enlarges the screen until the player resizes it,
    // so the screen is comfortable on a desktop monitor.
    double desktopScale() const { return isPad() ? 1.0 : 1.5; }
    // The size here of one of the game's own texts, controls or gaps, given
    // as it is on the phone. The tablet's points reach the desktop one to one
    // where the phone's are enlarged by half, so the tablet's grow by a
    // third: they read about as large as the phone's while its larger screen
    // still holds more.
    int fromPhone(int phoneSize) const { return isPad() ? phoneSize * 4 / 3 : phoneSize; }
    // The size here of one of the game's pictures, given as it is on the
    // phone: the tablet's are drawn at twice the size, as its pack pictures are.
    int pictureFromPhone(int phoneSize) const { return isPad() ? phoneSize * 2 : phoneSize; }

private:
    DeviceProfile(Idiom idiom, QSize size) : idiom(idiom), size(size) {}
    Idiom idiom;
    QSize size;
};
