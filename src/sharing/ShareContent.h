#pragma once

#include "SocialService.h"

#include <QString>
#include <QUrl>

#include <memory>

class Bundle;
class ComposeViewController;

// What the game posts, the same for every service and both shares: a line
// of text, a link to the game's store page and the game's icon.
class ShareContent
{
public:
    static inline const QString initialText = QStringLiteral("Check out this Quorrin app! Get it now in the App Store!");

    // link: the web address every post carries; posts go without one when
    // it is empty. The icon is the bundle's.
    ShareContent(const QUrl &link, const Bundle &bundle);

    QUrl link() const { return shareLink; }
    // A sheet for service holding the text, the link and the picture, added
    // in that order; what cannot be added is left out.
    std::unique_ptr<ComposeViewController> composeSheet(SocialService service) const;

private:
    QUrl shareLink;
    // Read when a post is made, not at launch.
    QString iconPath;
};
