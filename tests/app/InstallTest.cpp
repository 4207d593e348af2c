#include "AppIdentity.h"
#include "QStringPrinter.h"
#include "RunningGame.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const int iconSizes[] = {16, 32, 48, 64, 128, 256};

QString desktopEntryPath()
{
    return QStringLiteral("share/applications/%1.desktop").arg(AppIdentity::bundleID);
}

QString iconPath(int size)
{
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/quorrin.png").arg(size);
}

// Every file under folder, by its path there.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The keys of a desktop entry's main group.
QMap<QString, QString> desktopEntryKeys(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> keys;
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

class Install : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(QUORRIN_CMAKE_COMMAND),
                    {QStringLiteral("--install"), QStringLiteral(QUORRIN_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()});
        ASSERT_TRUE(cmake.waitForFinished(120000));
        ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAll().toStdString();
    }
    QString installed(const QString &path) const { return prefix.filePath(path); }

    QTemporaryDir prefix;
};

TEST_F(Install, PutsTheGameItsDesktopEntryAndItsIconsAndNothingElse)
{
    QStringList expected = {QStringLiteral("bin/quorrin"), desktopEntryPath(),
                            QStringLiteral("share/icons/hicolor/scalable/apps/quorrin.svg")};
    for (int size : iconSizes)
        expected.append(iconPath(size));
    expected.sort();
    EXPECT_EQ(filesUnder(prefix.path()), expected);

    const QMap<QString, QString> entry = desktopEntryKeys(installed(desktopEntryPath()));
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QLatin1String("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), AppIdentity::name);
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QLatin1String("quorrin"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QLatin1String("quorrin"));
    EXPECT_EQ(entry.value(QStringLiteral("Terminal")), QLatin1String("false"));
    EXPECT_TRUE(entry.value(QStringLiteral("Categories")).split(QLatin1Char(';')).contains(QLatin1String("Game")));
    // The class the game's windows report on X11: its application name.
    EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")), QLatin1String("quorrin"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {installed(desktopEntryPath())});
        ASSERT_TRUE(validate.waitForFinished(10000));
        EXPECT_EQ(validate.exitCode(), 0);
        EXPECT_EQ(validate.readAll(), QByteArray());
    }

    for (int size : iconSizes) {
        QImageReader icon(installed(iconPath(size)));
        EXPECT_EQ(icon.format(), QByteArray("png")) << size;
        EXPECT_EQ(icon.read().size(), QSize(size, size)) << size;
    }
    // Drawn the same without the game's fonts: its letters are outlines.
    QFile scalable(installed(QStringLiteral("share/icons/hicolor/scalable/apps/quorrin.svg")));
    ASSERT_TRUE(scalable.open(QIODevice::ReadOnly));
    const QByteArray svg = scalable.readAll();
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_FALSE(svg.contains("<text"));
}

// The installed game carries everything it ships: started from a folder
// with nothing of the game near it, it reaches its first screen, and asked
// to end the way a desktop asks, it ends by itself with its store intact.
TEST_F(Install, TheInstalledGameStartsAndEndsCleanly)
{
    QTemporaryDir elsewhere;
    TempProfile profile;
    RunningGame::keepLookupsLocal(profile.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    RunningGame game(installed(QStringLiteral("bin/quorrin")), {QStringLiteral("--profile"), profile.path()},
                     environment, elsewhere.path());

    ASSERT_TRUE(game.reachesFirstScreen()) << qPrintable(game.log);
    EXPECT_TRUE(game.end()) << qPrintable(game.log);

    const QString storePath = profile.file(SettingsStore::fileNameInProfile());
    // The store was closed: SQLite folds its log back in with the last connection.
    EXPECT_FALSE(QFile::exists(storePath + QStringLiteral("-wal")));
    const SettingsStore store(storePath);
    EXPECT_TRUE(store.setAsidePath().isEmpty());
    EXPECT_TRUE(store.boolForKey(SettingsKeys::hasRunAppOnce));
    EXPECT_EQ(store.integerForKey(SettingsKeys::userMoney), 80);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "the game writes nothing where it was started";
}

} // namespace
