#include "MoreGamesCatalog.h"

#include "AdsLog.h"
#include "UrlOpener.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The list is a few lines long; anything much bigger is not the list.
constexpr qint64 maximumFileSize = 256 * 1024;

} // namespace

QList<MoreGame> MoreGamesCatalog::read(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcAds, "The list of more games could not be read from \"%s\"", qUtf8Printable(path));
        return {};
    }
    if (file.size() > maximumFileSize) {
        qCWarning(lcAds, "The list of more games in \"%s\" is too large to be one (%lld bytes)", qUtf8Printable(path),
            file.size());
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonValue games = document.object().value(QStringLiteral("games"));
    if (error.error != QJsonParseError::NoError || !games.isArray()) {
        qCWarning(lcAds, "The list of more games in \"%s\" is damaged: %s", qUtf8Printable(path),
            error.error != QJsonParseError::NoError ? qUtf8Printable(error.errorString())
                                                    : "it has no \"games\" array");
        return {};
    }
    QList<MoreGame> list;
    for (const QJsonValue &entry : games.toArray()) {
        const QJsonObject game = entry.toObject();
        const MoreGame read{game.value(QStringLiteral("name")).toString(),
            game.value(QStringLiteral("pitch")).toString(),
            QUrl(game.value(QStringLiteral("link")).toString(), QUrl::StrictMode)};
        if (read.name.isEmpty() || !UrlOpener::isWebAddress(read.link)) {
            qCWarning(lcAds,
                "An entry of the list of more games in \"%s\" was left out: it needs a name and an "
                "http or https link",
                qUtf8Printable(path));
            continue;
        }
        list.append(read);
    }
    return list;
}
