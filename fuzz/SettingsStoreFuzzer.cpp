// The player's settings file as a crash, a disk fault or another program
// could leave it: opened as the game opens it, every key read, one written
// and committed. Whatever the bytes, the game's promise holds: the file is
// used, or it is moved aside unchanged and a fresh store, holding what could
// still be read of it, takes its place; only a newer version's file is left
// alone, unwritten, for that version.

#include "FuzzProcess.h"
#include "Requirement.h"
#include "ScratchFolder.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QFile>
#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mark of the game's own file in the database header, and a layout
// version above this build's.
bool isNewerVersionsFile(const QByteArray &bytes)
{
    constexpr qsizetype userVersionOffset = 60;
    constexpr qsizetype applicationIdOffset = 68;
    constexpr quint32 gameMark = 0x51524E53;
    if (bytes.size() < applicationIdOffset + 4)
        return false;
    const auto *header = reinterpret_cast<const uchar *>(bytes.constData());
    return qFromBigEndian<quint32>(header + applicationIdOffset) == gameMark
        && qFromBigEndian<qint32>(header + userVersionOffset) > 1;
}

// Reads every key in every way the game reads keys.
void readEverything(const SettingsStore &store)
{
    for (const QString &key : store.keys()) {
        requireThat(store.valueForKey(key).has_value() && store.stringForKey(key).has_value(),
                    "a listed key has a value");
        store.boolForKey(key);
        store.integerForKey(key);
        store.floatForKey(key);
        store.dateForKey(key);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder profile;
    profile.clear();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = profile.write(SettingsStore::fileNameInProfile(), bytes);

    qint32 balance = 0;
    bool committed = false;
    {
        SettingsStore store(path);
        const QString aside = store.setAsidePath();
        if (!aside.isEmpty())
            requireThat(contentsOf(aside) == bytes, "a file set aside is kept exactly as it was");
        readEverything(store);
        balance = store.addToInteger(SettingsKeys::userMoney, 20);
        committed = store.synchronize();
        requireThat(committed || (aside.isEmpty() && isNewerVersionsFile(bytes)),
                    "a store takes writes unless its file is a newer version's, left for that version");
    }
    if (!committed)
        return 0;

    const SettingsStore reopened(path);
    requireThat(reopened.setAsidePath().isEmpty(), "a file the store has written opens again as it is");
    requireThat(reopened.integerForKey(SettingsKeys::userMoney) == balance, "a committed write reads back");
    readEverything(reopened);
    return 0;
}
