// Goal slot files as the maker's server, or anyone between it and the
// player, could serve them. One text is tried as both files of a slot: as
// the scheme file it names the URL the installed test asks about; as the
// link file, the offer the player may open, which is never anything but a
// web or store page handed to its program as one argument.

#include "CrossPromotion.h"
#include "FuzzProcess.h"
#include "Requirement.h"
#include "TempDesktop.h"
#include "UrlOpener.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString installedScheme = QStringLiteral("storyone");

// A desktop on which one promoted game is installed.
TempDesktop &desktop()
{
    static TempDesktop folders;
    return folders;
}

void checkInstalledTest(const QUrl &url)
{
    const bool installed = UrlOpener::canOpenURL(url);
    requireThat(installed == (url.scheme().compare(installedScheme, Qt::CaseInsensitive) == 0),
                "a game counts as installed exactly when its own scheme has a handler");
}

void checkOffer(const QUrl &url)
{
    if (!CrossPromotion::isOfferAddress(url))
        return;
    const QString scheme = url.scheme();
    requireThat(scheme == QLatin1String("http") || scheme == QLatin1String("https")
                    || scheme == QLatin1String("itms-apps"),
                "an offer is a web or store page");
    requireThat(scheme == QLatin1String("itms-apps") || !url.host().isEmpty(), "a web offer names its host");

    const QString handed = url.toString(QUrl::FullyEncoded);
    requireThat(handed.startsWith(scheme + QLatin1Char(':')), "the offer handed over begins with its scheme");
    requireThat(QUrl(handed, QUrl::StrictMode).scheme() == scheme, "the offer handed over reads back as the same kind");
    const std::optional<DesktopApplication> handler = UrlOpener::handlerForScheme(installedScheme);
    const QStringList command = handler ? handler->commandFor(url) : QStringList();
    requireThat(command.size() == 2 && command.last() == handed, "a program is given the offer as one argument of its own");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Core);
    desktop().registerHandler(installedScheme, QStringLiteral("Story One"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The scan reads a fetched file as Latin-1 text.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QUrl> url = CrossPromotion::urlFromText(text);
    if (!url)
        return 0;
    requireThat(url->isValid() && !url->scheme().isEmpty(), "a slot's URL is a valid one with a scheme");
    checkInstalledTest(*url);
    checkOffer(*url);
    return 0;
}
