#include "SettingsStore.h"

#include "FileModes.h"
#include "LogCapture.h"
#include "NotAFile.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A pipe or a device where the store or one of SQLite's files beside it
// belongs is never opened, followed or written over: the store is set aside
// as a damaged one is, with what was planted moved along unchanged, the
// settings its own file still holds are kept, and a fresh store of the
// player's alone goes on.
TEST(SettingsStoreFileKinds, WhatIsNoRegularFileIsSetAsideAndTheStoreGoesOn)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        for (const NotAFile &kind : notAFileKinds()) {
            SCOPED_TRACE(std::string(kind.name) + " as settings.sqlite" + suffix);
            TempProfile profile;
            const QString path = profile.file(SettingsStore::fileNameInProfile());
            const bool besideAStore = *suffix != '\0';
            if (besideAStore) {
                SettingsStore earlier(path);
                earlier.setInteger("userMoneyKEY", 80);
                ASSERT_TRUE(earlier.synchronize());
            }
            QFile::remove(path + suffix);
            ASSERT_TRUE(kind.plant(path + suffix));
            const mode_t planted = fileTypeAt(path + suffix);

            LogCapture log;
            SettingsStore store(path);
            const QString aside = store.setAsidePath();
            ASSERT_FALSE(aside.isEmpty());
            EXPECT_TRUE(LogCapture::contains(QStringLiteral("settings.sqlite%1 is refused: %2")
                                                 .arg(QLatin1String(suffix), kind.description)))
                << qPrintable(LogCapture::lines().join('\n'));
            EXPECT_EQ(fileTypeAt(aside + suffix), planted);
            EXPECT_EQ(store.integerForKey("userMoneyKEY"), besideAStore ? 80 : 0);

            store.setInteger("userMoneyKEY", 90);
            ASSERT_TRUE(store.synchronize());
            EXPECT_EQ(fileTypeAt(path), mode_t(S_IFREG));
            EXPECT_EQ(permissionBitsAt(path), mode_t(0600));
            EXPECT_EQ(SettingsStore(path).integerForKey("userMoneyKEY"), 90);
        }
    }
}

} // namespace
