#include "ShareContent.h"

#include "Bundle.h"
#include "ComposeViewController.h"
#include "SharingLog.h"

#include <QImage>

ShareContent::ShareContent(const QUrl &link, const Bundle &bundle)
    : shareLink(link)
    , iconPath(bundle.pathForResource(QStringLiteral("Icon"), QStringLiteral("png")))
{
}

std::unique_ptr<ComposeViewController> ShareContent::composeSheet(SocialService service) const
{
    auto sheet = std::make_unique<ComposeViewController>(service);
    sheet->setInitialText(initialText);
    if (!shareLink.isEmpty())
        sheet->addURL(shareLink);
    const QImage icon(iconPath);
    if (icon.isNull() || !sheet->addImage(icon))
        qCWarning(lcSharing) << "The post goes without the game's icon: Icon.png is missing or unreadable";
    return sheet;
}
