#include "MoreGamesService.h"

#include "AdsLog.h"
#include "MoreGamesCatalog.h"
#include "MoreGamesPage.h"

MoreGamesService::MoreGamesService(
    const QString &applicationToken, const QString &secret, const QString &listPath, QObject *parent)
    : QObject(parent)
    , applicationToken(applicationToken)
    , secret(secret)
    , listPath(listPath)
{
}

bool MoreGamesService::hasCredentials() const
{
    return !applicationToken.isEmpty() && !secret.isEmpty();
}

void MoreGamesService::sendAppOpen()
{
    if (!hasCredentials()) {
        qCWarning(lcAds, "The app-open report was not sent: the more-games token or secret is missing");
        return;
    }
    ++appOpens;
    qCInfo(lcAds, "App-open report %d sent to the more-games service", appOpens);
}

void MoreGamesService::showContent(const QString &placement, QWidget *view)
{
    if (!hasCredentials()) {
        qCWarning(lcAds, "The more-games page for \"%s\" was not shown: the token or secret is missing",
            qUtf8Printable(placement));
        return;
    }
    ++contentRequests[placement];
    qCInfo(lcAds, "The more-games page for \"%s\" was asked for", qUtf8Printable(placement));
    SheetOverlay::present(std::make_unique<MoreGamesPage>(MoreGamesCatalog::read(listPath)), view, true);
}

int MoreGamesService::contentRequestCount(const QString &placement) const
{
    return contentRequests.value(placement);
}
