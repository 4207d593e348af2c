#include "DeviceProfile.h"
#include "LogCapture.h"
#include "Profile.h"
#include "ScaledWindow.h"
#include "ScreenWindow.h"
#include "TempProfile.h"
#include "WindowScale.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QSize largeDesktop(2560, 1400);

// The player resizes the window and closes it; what it was left at is
// kept for the device.
qreal resizeAndClose(const Profile &profile, const DeviceProfile &device, const QSize &size)
{
    const WindowScale scale(profile, device, largeDesktop);
    ScreenWindow content(device);
    ScaledWindow window(&content, scale.startScale());
    window.show();
    window.resize(size);
    if (!QTest::qWaitFor([&] { return window.size() == size; }))
        ADD_FAILURE() << "the window was never resized";
    window.close();
    scale.remember(window.scale());
    return window.scale();
}

TEST(WindowScale, ANewWindowOpensAtTheScaleThePlayerLeftItAtOnThatDevice)
{
    const TempProfile folder;
    const Profile profile(folder.path());
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::phone(), largeDesktop).startScale(), 1.5);

    const qreal chosen = resizeAndClose(profile, DeviceProfile::phone(), QSize(900, 1100));
    EXPECT_DOUBLE_EQ(chosen, 1100.0 / 568);
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::pad(), largeDesktop).startScale(), 1.0);
    EXPECT_DOUBLE_EQ(resizeAndClose(profile, DeviceProfile::pad(), QSize(576, 900)), 0.75);

    const WindowScale phone(profile, DeviceProfile::phone(), largeDesktop);
    EXPECT_DOUBLE_EQ(phone.startScale(), chosen);
    ScreenWindow content(DeviceProfile::phone());
    ScaledWindow window(&content, phone.startScale());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(620, 1100));
    EXPECT_DOUBLE_EQ(window.scale(), chosen) << "reopening does not nudge the scale";
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::pad(), largeDesktop).startScale(), 0.75);

    // Where it no longer fits, the start is fitted without losing the choice.
    const QSize laptop(1366, 728);
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::phone(), laptop).startScale(), 1.21);
    WindowScale(profile, DeviceProfile::phone(), laptop).remember(1.21);
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::phone(), largeDesktop).startScale(), chosen);
}

class WindowScaleDamaged : public ::testing::TestWithParam<const char *>
{
};

TEST_P(WindowScaleDamaged, IsLoggedAndTheDefaultIsUsed)
{
    const TempProfile folder;
    const Profile profile(folder.path());
    QFile file(profile.filePath(WindowScale::fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam());
    file.close();

    const LogCapture log;
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::phone(), largeDesktop).startScale(), 1.5);
    EXPECT_TRUE(LogCapture::contains(WindowScale::fileName));
    WindowScale(profile, DeviceProfile::phone(), largeDesktop).remember(2.0);
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::phone(), largeDesktop).startScale(), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Files, WindowScaleDamaged,
                         ::testing::Values("\x01\xff not json at all", "[1.5]", "{\"phone\": \"large\"}",
                                           "{\"phone\": -2}", "{\"phone\": 0}"));

TEST(WindowScale, QtsOwnScaleOpensAtTheScreensSizeAndKeepsNothing)
{
    const TempProfile folder;
    const Profile profile(folder.path());
    qputenv("QT_SCALE_FACTOR", "2");
    const WindowScale scale(profile, DeviceProfile::phone(), largeDesktop);
    qunsetenv("QT_SCALE_FACTOR");
    EXPECT_DOUBLE_EQ(scale.startScale(), 1.0);
    scale.remember(1.8);
    EXPECT_FALSE(QFile::exists(profile.filePath(WindowScale::fileName)));
    EXPECT_DOUBLE_EQ(WindowScale(profile, DeviceProfile::phone(), largeDesktop).startScale(), 1.5);
}

} // namespace
