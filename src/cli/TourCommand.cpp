#include "TourCommand.h"

#include "Bundle.h"
#include "Game.h"
#include "Profile.h"
#include "SettingsStore.h"
#include "StoryPack.h"
#include "TourDriver.h"
#include "TourPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The --out folder, from "--out DIR" or "--out=DIR" and nothing else.
std::optional<QString> outFolder(const QStringList &arguments)
{
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--out") && !arguments.at(1).isEmpty())
        return arguments.at(1);
    if (arguments.size() == 1 && arguments.at(0).startsWith(QLatin1String("--out=")) && arguments.at(0).size() > 6)
        return arguments.at(0).mid(6);
    return std::nullopt;
}

// A tour asks nothing of the world: the rating prompt looks the game up in a
// store on this machine (a services.ini in the profile may name one), and
// in none otherwise.
void keepStoreLookupsLocal(Game &game)
{
    static const QRegularExpression loopback(QStringLiteral(R"(^(localhost|127(\.\d{1,3}){3}|::1)$)"));
    QString &host = game.rating().configuration().lookupHost;
    if (!loopback.match(QUrl(QStringLiteral("http://") + host).host()).hasMatch() && !host.isEmpty())
        host.clear();
}

} // namespace

TourCommand::TourCommand(std::optional<QString> profileFolder, const DeviceProfile &device,
                         std::optional<QString> packsFolder)
    : profileFolder(std::move(profileFolder))
    , device(device)
    , packsFolder(std::move(packsFolder))
{
}

const char *TourCommand::usage()
{
    return "usage: quorrin tour --out DIR [--profile DIR] [--device phone|pad] [--packs DIR]\n";
}

int TourCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err) const
{
    const std::optional<QString> folder = outFolder(arguments);
    if (!folder) {
        err << "quorrin tour: the folder for the pictures is missing: --out DIR" << Qt::endl << usage();
        return UsageError;
    }
    if (profileFolder && QFileInfo::exists(QDir(*profileFolder).filePath(SettingsStore::fileNameInProfile()))) {
        err << "quorrin tour: the profile " << *profileFolder
            << " has been played; the tour plays a fresh one (an empty folder, or none given)" << Qt::endl;
        return Failure;
    }
    TourPictures pictures(*folder);
    if (!pictures.prepareFolder()) {
        err << "quorrin tour: " << pictures.problem() << Qt::endl;
        return Failure;
    }
    QString profilePath = profileFolder.value_or(QString());
    if (!profileFolder) {
        // Kept afterwards, for a look at what the tour left.
        QTemporaryDir fresh(QDir(QDir::tempPath()).filePath(QStringLiteral("quorrin-tour-XXXXXX")));
        fresh.setAutoRemove(false);
        if (!fresh.isValid()) {
            err << "quorrin tour: cannot make a fresh profile: " << fresh.errorString() << Qt::endl;
            return Failure;
        }
        profilePath = fresh.path();
        out << "Playing on a fresh profile in " << profilePath << Qt::endl;
    }

    Bundle bundle = Bundle::shipped();
    if (packsFolder)
        bundle.prependFolder(*packsFolder, StoryPack::resourceFileNames());
    // The store is committed when the game ends, as after any game.
    Game game(Profile(profilePath), std::move(bundle), device);
    keepStoreLookupsLocal(game);
    game.start();
    TourDriver driver(game, pictures);
    const bool played = driver.play();
    game.window().close();
    if (!played) {
        err << "quorrin tour: " << driver.problem() << Qt::endl;
        return Failure;
    }
    out << "Wrote " << pictures.fileNames().size() << " pictures of the tour into " << QDir(*folder).absolutePath()
        << Qt::endl;
    return Success;
}
