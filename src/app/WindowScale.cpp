#include "WindowScale.h"

#include "AppLog.h"
#include "DeviceProfile.h"
#include "JsonRecordFile.h"
#include "Profile.h"
#include "ScaledWindow.h"

#include <QJsonValue>

#include <optional>

namespace {

std::optional<qreal> rememberedScale(const QString &path, const QString &deviceKey)
{
    const std::optional<QJsonObject> record = JsonRecordFile(path).read();
    if (!record || !record->contains(deviceKey))
        return std::nullopt;
    const QJsonValue value = record->value(deviceKey);
    if (!value.isDouble() || value.toDouble() < ScaledWindow::smallestScale) {
        qCWarning(lcApp, "The %s window scale kept in %s is not a usable scale; the default is used",
                  qUtf8Printable(deviceKey), qUtf8Printable(path));
        return std::nullopt;
    }
    return value.toDouble();
}

} // namespace

WindowScale::WindowScale(const Profile &profile, const DeviceProfile &device, const QSize &available)
    : path(profile.filePath(fileName))
    , deviceKey(device.isPad() ? QStringLiteral("pad") : QStringLiteral("phone"))
    , qtScaleChosen(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
{
    // Qt's scale already enlarges the screen: ours would multiply it.
    const qreal wanted = qtScaleChosen ? 1.0 : rememberedScale(path, deviceKey).value_or(device.desktopScale());
    start = ScaledWindow::scaleToFit(device.screenSize(), available, wanted);
    if (start < wanted)
        qCInfo(lcApp, "The screen is drawn at %d%% to fit the desktop's %dx%d", qRound(start * 100), available.width(),
               available.height());
}

void WindowScale::remember(qreal scale) const
{
    if (qtScaleChosen || scale == start)
        return;
    JsonRecordFile file(path);
    QJsonObject record = file.read().value_or(QJsonObject());
    record.insert(deviceKey, scale);
    file.write(record);
}
