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

private:
    DeviceProfile(Idiom idiom, QSize size) : idiom(idiom), size(size) {}
    Idiom idiom;
    QSize size;
};
