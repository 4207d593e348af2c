#include "Profile.h"

#include "TempProfile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(Profile, AFolderTheGameMakesIsThePlayersAlone)
{
    TempProfile parent;
    const QString folder = parent.file("nested/quorrin");
    const Profile profile(folder);
    EXPECT_EQ(profile.directory(), folder);
    EXPECT_EQ(QFileInfo(folder).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
