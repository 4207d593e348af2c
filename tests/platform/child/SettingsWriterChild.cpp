#include "SettingsStore.h"

#include <cstdio>

// A writer for the crash test: commits an ever-growing counter, with keys that
// must move together, and reports each counter value only after synchronize
// has returned it as durable. It runs until it is killed.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: SettingsWriterChild STORE_FILE\n", stderr);
        return 2;
    }
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    for (qint32 counter = store.integerForKey(QStringLiteral("counter")) + 1;; ++counter) {
        store.setInteger(QStringLiteral("counter"), counter);
        store.setInteger(QStringLiteral("counterCopy"), counter);
        store.setString(QStringLiteral("counterText"), QString::number(counter));
        store.setBool(QStringLiteral("seen%1").arg(counter), true);
        if (!store.synchronize()) {
            std::fputs("synchronize failed\n", stderr);
            return 1;
        }
        std::printf("%d\n", counter);
        std::fflush(stdout);
    }
}
