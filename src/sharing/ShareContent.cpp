#include "ShareContent.h"

#include "Bundle.h"
#include "ComposeViewController.h"
#include "SettingsStore.h"
#include "SharingLog.h"

#include <QImage>

QUrl ShareContent::link(const SettingsStore &store)
{
    const std::optional<QString> stored = store.stringForKey(linkKey);
    if (!stored)
        return QUrl(defaultLink);
    const QUrl url(*stored, QUrl::StrictMode);
    if (ComposeViewController::isWebAddress(url))
        return url;
    qCWarning(lcSharing) << "The share link under" << linkKey << "is no web address, so the store page is shared:"
                         << *stored;
    return QUrl(defaultLink);
}

std::unique_ptr<ComposeViewController> ShareContent::composeSheet(SocialService service, const SettingsStore &store,
                                                                  const Bundle &bundle)
{
    auto sheet = std::make_unique<ComposeViewController>(service);
    sheet->setInitialText(initialText);
    sheet->addURL(link(store));
    const QString iconPath = bundle.pathForResource(QStringLiteral("Icon"), QStringLiteral("png"));
    if (iconPath.isEmpty() || !sheet->addImage(QImage(iconPath)))
        qCWarning(lcSharing) << "The post goes without the game's icon: Icon.png is missing or unreadable";
    return sheet;
}
