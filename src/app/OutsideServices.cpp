#include "OutsideServices.h"

#include "Bundle.h"
#include "ServiceSettings.h"

namespace {

QString moreGamesCredential(const ServiceSettings &settings, const QString &key)
{
    return settings.value(QStringLiteral("MoreGames"), key, ServiceSettings::Form::lowerHex(32)).value_or(QString());
}

} // namespace

OutsideServices::OutsideServices(const ServiceSettings &settings, const Bundle &bundle)
    : moreGames(moreGamesCredential(settings, QStringLiteral("applicationToken")),
                moreGamesCredential(settings, QStringLiteral("secret")),
                bundle.pathForResource(QStringLiteral("more-games"), QStringLiteral("json")))
{
}
