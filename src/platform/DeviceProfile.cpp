#include "DeviceProfile.h"

DeviceProfile DeviceProfile::phone()
{
    return DeviceProfile(Idiom::Phone, QSize(320, 568));
}

DeviceProfile DeviceProfile::pad()
{
    return DeviceProfile(Idiom::Pad, QSize(768, 1024));
}

std::optional<DeviceProfile> DeviceProfile::fromName(const QString &name)
{
    if (name == QLatin1String("phone"))
        return phone();
    if (name == QLatin1String("pad"))
        return pad();
    return std::nullopt;
}
