#pragma once

#include "SocialService.h"

#include <QString>
#include <QUrl>

#include <memory>

class Bundle;
class ComposeViewController;
class SettingsStore;

// What the game posts, the same for every service and both shares: a line
// of text, a link to the game's store page and the game's icon.
class ShareContent
{
public:
    static inline const QString initialText = QStringLiteral("Check out this Quorrin app! Get it now in the App Store!");
    // The settings key that may name another link, and the link when it
    // names none.
    static inline const QString linkKey = QStringLiteral("shareLinkURLKey");
    static inline const QString defaultLink = QStringLiteral("https://apps.apple.com/us/search?term=Quorrin");

    // The link under linkKey when it is a web address; the default, with a
    // log line, when it is anything else.
    static QUrl link(const SettingsStore &store);
    // A sheet for service holding the text, the link and the picture, added
    // in that order; what cannot be added is left out.
    static std::unique_ptr<ComposeViewController> composeSheet(SocialService service, const SettingsStore &store,
                                                               const Bundle &bundle);
};
