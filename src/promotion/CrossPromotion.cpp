#include "CrossPromotion.h"

#include "AlertView.h"
#include "CoinBalance.h"
#include "HttpGet.h"
#include "LogText.h"
#include "NotificationCenter.h"
#include "PromotionLog.h"
#include "PromotionSlot.h"
#include "SettingsStore.h"

#include <QThread>

// Texts from the network are used as they are: one that is not a whole,
// valid URL makes none.
std::optional<QUrl> CrossPromotion::urlFromText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

bool CrossPromotion::isOfferAddress(const QUrl &url)
{
    return UrlOpener::isWebAddress(url) || url.scheme() == QLatin1String("itms-apps");
}

CrossPromotion::CrossPromotion(SettingsStore &store, CoinBalance &coins, const QUrl &server,
                               std::chrono::milliseconds fetchTimeout, InstalledTest isInstalled, QObject *parent)
    : QObject(parent)
    , store(store)
    , coins(coins)
    , server(server)
    , fetchTimeout(fetchTimeout)
    , isInstalled(std::move(isInstalled))
    , queue(QStringLiteral("My Queue"))
{
}

CrossPromotion::~CrossPromotion() = default;

void CrossPromotion::startGoalScan(std::unique_ptr<AlertView> newGoal, std::unique_ptr<AlertView> goalAchieved,
                                   bool firstRun)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (scanStarted) {
        qCWarning(lcPromotion, "The goal scan runs once per launch; a second start is ignored");
        return;
    }
    scanStarted = true;
    if (!UrlOpener::isWebAddress(server)) {
        qCInfo(lcPromotion, "Cross-promotion goals are off: no usable http(s) address for the maker's server");
        scanFinished = true;
        Q_EMIT goalScanFinished();
        return;
    }
    newGoalAlert = std::move(newGoal);
    goalAchievedAlert = std::move(goalAchieved);
    queue.async([this, firstRun] { scan(firstRun); });
}

const CrossPromotion::Findings &CrossPromotion::findings() const
{
    Q_ASSERT(scanFinished);
    return found;
}

QUrl CrossPromotion::fileUrl(const QString &fileName) const
{
    return QUrl(server.toString(QUrl::StripTrailingSlash) + PromotionSlot::folder() + fileName);
}

std::optional<QString> CrossPromotion::fetch(const QUrl &url)
{
    HttpGet get(url, fetchTimeout, maxFileSize);
    const HttpGet::Response response = queue.fetch(get);
    if (response.failure != HttpGet::Failure::None) {
        qCInfo(lcPromotion, "Promotion file %s could not be read: %s", qUtf8Printable(LogText::address(url)),
               qUtf8Printable(LogText::untrusted(response.errorString)));
        return std::nullopt;
    }
    if (response.status < 200 || response.status > 299) {
        qCInfo(lcPromotion, "Promotion file %s could not be read: the server answered %d",
               qUtf8Printable(LogText::address(url)), response.status);
        return std::nullopt;
    }
    return QString::fromLatin1(response.body);
}

void CrossPromotion::getContent(const QUrl &link, const QUrl &scheme)
{
    found.url1 = link;
    found.content1 = fetch(link);
    found.url1urlscheme = scheme;
    found.content1urlscheme = fetch(scheme);
}

bool CrossPromotion::isAppInstalled() const
{
    const std::optional<QUrl> url = urlFromText(found.content1urlscheme);
    return url && isInstalled(*url);
}

void CrossPromotion::scan(bool firstRun)
{
    for (int number = PromotionSlot::first; number <= PromotionSlot::last; ++number) {
        const PromotionSlot slot(number);
        getContent(fileUrl(slot.linkFileName()), fileUrl(slot.schemeFileName()));
        if (queue.isCancelled())
            return;
        const bool installed = isAppInstalled();
        if (installed && firstRun) {
            // Games the player had before this one are no goals of theirs.
            store.setBool(slot.redeemedKey(), true);
            store.synchronize();
        }
        if (!installed && found.content1) {
            found.messageAlertIsReady = true;
            break;
        }
        if (installed && !store.boolForKey(slot.redeemedKey())) {
            found.weAreInTheProcessOfReedeeming = true;
            store.setBool(slot.redeemedKey(), true);
            store.synchronize();
            // One reward per launch; the slots after this one are looked at
            // on the next launch, so none of them is lost.
            break;
        }
    }
    queue.handBack([this] { finishScan(); });
}

void CrossPromotion::finishScan()
{
    scanFinished = true;
    std::unique_ptr<AlertView> outcome;
    if (found.weAreInTheProcessOfReedeeming)
        outcome = std::move(goalAchievedAlert);
    else if (found.messageAlertIsReady)
        outcome = std::move(newGoalAlert);
    if (outcome)
        AlertView::show(std::move(outcome));
    newGoalAlert.reset();
    goalAchievedAlert.reset();
    Q_EMIT goalScanFinished();
}

void CrossPromotion::openOffer()
{
    if (!scanFinished) {
        qCWarning(lcPromotion, "No goal to open: the goal scan has not finished");
        return;
    }
    const std::optional<QUrl> url = urlFromText(found.content1);
    if (!url) {
        qCInfo(lcPromotion, "The offered game's link is not a URL; nothing opens");
        return;
    }
    if (!isOfferAddress(*url)) {
        qCWarning(lcPromotion, "The offered game's link has the scheme \"%s\", which is not opened",
                  qUtf8Printable(url->scheme()));
        return;
    }
    if (!UrlOpener::openURL(*url))
        qCInfo(lcPromotion, "Nothing could open the offered game's link %s", qUtf8Printable(LogText::address(*url)));
}

void CrossPromotion::collect(QObject *poster)
{
    if (!scanFinished || !found.weAreInTheProcessOfReedeeming || collected) {
        qCWarning(lcPromotion, "No goal reward to collect in this launch");
        return;
    }
    collected = true;
    coins.change(reward);
    NotificationCenter::defaultCenter().post(CoinBalance::updateNotification, poster);
}
