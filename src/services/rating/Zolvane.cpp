/*
 * Drives the rating prompt from a launch or event to the store's page. Launches, returns to the
 * foreground and events update the counts and may check the criteria; if they hold,
 * checkingForPrompt is set and the alert waits until a lookup succeeds. Opening the page without a
 * known id waits in the same way through checkingForAppStoreID. The lookup's hand-backs arrive on
 * the main thread, clear these flags and take the waiting step. The answers to the alert are
 * recorded in state, where the criteria find them at the next check.
 */
#include "Zolvane.h"

#include "AppStoreURLs.h"
#include "CoinBalance.h"
#include "LogText.h"
#include "NotificationCenter.h"
#include "RatingLog.h"
#include "SettingsStore.h"
#include "UrlOpener.h"
#include "ZolvaneCriteria.h"
#include "ZolvaneNotifications.h"

#include <QDateTime>
#include <QLocale>

namespace {

void post(const QString &name, QObject *object = nullptr, const QVariantMap &userInfo = {})
{
    NotificationCenter::defaultCenter().post(name, object, userInfo);
}

} // namespace

Zolvane::Zolvane(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
                 const ZolvaneConfiguration &configuration, QObject *parent)
    : QObject(parent)
    , store(store)
    , coins(coins)
    , bundle(bundle)
    , config(configuration)
    , state(store)
    , lookup({[this](quint64 id) { setAppStoreIDOnMainThread(id); },
              [this](const ZolvaneError &error) { connectionError(error); }, [this] { connectionSucceeded(); }})
{
}

Zolvane::~Zolvane() = default;

quint64 Zolvane::appStoreID() const
{
    return appStoreIDField != 0 ? appStoreIDField : state.appStoreID();
}

void Zolvane::log(const QString &line) const
{
    if (config.verboseLogging)
        qCInfo(lcRating, "%s", qUtf8Printable(line));
}

void Zolvane::applicationLaunched()
{
    if (state.applicationLaunched(config.applicationVersion, config.daysUntilPrompt, QDateTime::currentDateTimeUtc())) {
        post(ZolvaneNotifications::didDetectAppUpdate);
    }
    // Counted before the criteria are checked, so that this launch is included.
    state.incrementUseCount();
    // A lookup started here also serves a prompt that the check below asks for: its hand-backs
    // need the main thread, so none can run before checkingForPrompt is set.
    checkForConnectivityInBackground();
    if (config.promptAtLaunch)
        promptIfAllCriteriaMet();
}

void Zolvane::applicationWillEnterForeground()
{
    state.incrementUseCount();
    checkForConnectivityInBackground();
    if (config.promptAtLaunch)
        promptIfAllCriteriaMet();
}

void Zolvane::logEvent(bool deferPrompt)
{
    log(QStringLiteral("Logging event"));
    incrementEventCount();
    if (!deferPrompt)
        promptIfAllCriteriaMet();
}

void Zolvane::incrementEventCount()
{
    // Equality, so with 5 events until the prompt only the fifth checks the criteria even when the
    // prompt is deferred. If logEvent then checks again, the flag set by the first check keeps it
    // from asking twice.
    if (state.incrementEventCount() == config.eventsUntilPrompt)
        promptIfAllCriteriaMet();
}

bool Zolvane::shouldPromptForRating()
{
    const ZolvaneCriteria::Decision decision =
        ZolvaneCriteria::shouldPromptForRating(config, state, QDateTime::currentDateTimeUtc());
    // Not passed through log: the criteria have already left out refusals when verboseLogging is
    // off, and their other lines appear regardless.
    for (const QString &line : decision.logLines)
        qCInfo(lcRating, "%s", qUtf8Printable(line));
    return decision.shouldPrompt;
}

void Zolvane::promptIfAllCriteriaMet()
{
    if (shouldPromptForRating())
        promptIfNetworkAvailable();
}

void Zolvane::promptIfNetworkAvailable()
{
    // Otherwise a lookup for a waiting request is under way, and serves this
    // one too.
    if (checkingForPrompt || checkingForAppStoreID)
        return;
    // Set even if a lookup is already running; the call below then does nothing, and a success of
    // that lookup brings up the prompt.
    checkingForPrompt = true;
    checkForConnectivityInBackground();
}

void Zolvane::checkForConnectivityInBackground()
{
    if (lookup.isRunning())
        return;
    // All that the lookup needs is copied here, so its thread does not read config or state while
    // the main thread may change them.
    StoreLookup::Request request;
    request.url = AppStoreURLs::lookupURL(config.lookupHost, config.appStoreCountry, appStoreID(),
                                          config.applicationBundleID);
    request.applicationBundleID = config.applicationBundleID;
    request.applicationVersion = config.applicationVersion;
    request.appStoreID = appStoreID();
    request.appStoreIDLearntInThisRun = appStoreIDField != 0;
    request.onlyPromptIfLatestVersion = config.onlyPromptIfLatestVersion;
    request.previewMode = config.previewMode;
    request.verboseLogging = config.verboseLogging;
    lookup.start(request);
}

void Zolvane::setAppStoreIDOnMainThread(quint64 appStoreID)
{
    // From now on lookups ask by this id, and a record that the store no longer returns counts as
    // an error.
    appStoreIDField = appStoreID;
    state.setAppStoreID(appStoreID);
}

void Zolvane::connectionSucceeded()
{
    // The page goes first when both wait, and the prompt is dropped. The flags are cleared before
    // the step, because openRatingsPageInAppStore reads one and may set the other again.
    if (checkingForAppStoreID) {
        checkingForPrompt = false;
        checkingForAppStoreID = false;
        openRatingsPageInAppStore();
    } else if (checkingForPrompt) {
        checkingForPrompt = false;
        promptForRating();
    }
}

void Zolvane::connectionError(const ZolvaneError &error)
{
    // Lookups nobody waits for fail silently.
    if (!checkingForPrompt && !checkingForAppStoreID)
        return;
    // Taken before the flags are cleared. A failed prompt is reported by notification only, while
    // a player waiting for the page is also told.
    const bool pageWaited = checkingForAppStoreID;
    checkingForPrompt = false;
    checkingForAppStoreID = false;
    // A description may quote the store's answer.
    log(QStringLiteral("Zolvane rating process failed because: %1").arg(LogText::untrusted(error.description)));
    reportCouldNotConnect(error);
    if (pageWaited)
        tellPlayerThePageCannotOpen(tr("The store could not be reached to find the game's page. Try again later."));
}

// The player asked for the page and would otherwise be left wondering.
void Zolvane::tellPlayerThePageCannotOpen(const QString &why)
{
    AlertView::showNotice(tr("Can't Open the Store"), why, tr("OK"), this);
}

void Zolvane::reportCouldNotConnect(const ZolvaneError &error)
{
    post(ZolvaneNotifications::couldNotConnectToAppStore, nullptr,
         {{ZolvaneNotifications::errorKey, QVariant::fromValue(error)}});
}

ZolvaneTexts &Zolvane::texts()
{
    // Built at the first prompt and then kept, so a later change of the system's languages has no
    // effect on this object.
    if (!textTable)
        textTable.emplace(bundle, config.useAllAvailableLanguages, QLocale::system().uiLanguages());
    return *textTable;
}

void Zolvane::promptForRating()
{
    // One alert at a time. The QPointer also turns null by itself if the alert is deleted without
    // an answer.
    if (alert)
        return;
    const QString name = config.applicationName;
    auto view = std::make_unique<AlertView>(texts().messageTitle(name), texts().message(name), this);
    // The window deletes the alert later; the answer lets go of it at once,
    // so that a prompt may come again.
    const auto answer = [this](void (Zolvane::*step)()) {
        return [this, step] {
            alert = nullptr;
            (this->*step)();
        };
    };
    view->addButton(texts().rateButtonLabel(), answer(&Zolvane::acceptRating));
    // An empty label leaves its button out, so the texts decide whether the player can decline or
    // be reminded.
    if (const QString decline = texts().cancelButtonLabel(); !decline.isEmpty())
        view->addCancelButton(decline, answer(&Zolvane::declineThisVersion));
    if (const QString remind = texts().remindButtonLabel(); !remind.isEmpty())
        view->addButton(remind, answer(&Zolvane::remindLater));
    alert = AlertView::show(std::move(view));
    if (alert)
        post(ZolvaneNotifications::didPromptForRating);
}

void Zolvane::acceptRating()
{
    // Paid for choosing to rate, before the store opens and whether or not a
    // rating follows.
    coins.change(ratingReward);
    post(CoinBalance::updateNotification, this);
    rate();
}

void Zolvane::rate()
{
    // Recorded before the page opens, so this version counts as rated even if nothing can open the
    // page.
    state.setRatedVersion(config.applicationVersion);
    post(ZolvaneNotifications::userDidAttemptToRateApp);
    openRatingsPageInAppStore();
}

void Zolvane::declineThisVersion()
{
    // The criteria refuse on a decline of any version, so while state holds this one, later
    // versions do not prompt either.
    state.setDeclinedVersion(config.applicationVersion);
    post(ZolvaneNotifications::userDidDeclineToRateApp);
}

void Zolvane::remindLater()
{
    // Starts the wait of remindPeriod days, 4 by default.
    state.setLastReminded(QDateTime::currentDateTimeUtc());
    post(ZolvaneNotifications::userDidRequestReminderToRateApp);
}

QUrl Zolvane::ratingsURL() const
{
    // A configured address wins over everything below and needs neither a store id nor a host.
    if (!config.ratingsURL.isEmpty())
        return config.ratingsURL;
    if (appStoreID() == 0)
        log(QStringLiteral("Zolvane could not find the App Store ID for this application. If the application is not "
                           "intended for App Store release then you must specify a custom ratingsURL."));
    return AppStoreURLs::ratingsURL(config.ratingsHost, AppStoreURLs::systemVersion(store), appStoreID());
}

void Zolvane::openRatingsPageInAppStore()
{
    // Without an id there is no page to name yet. The method returns here, and connectionSucceeded
    // calls it again when a lookup succeeds.
    if (config.ratingsURL.isEmpty() && appStoreID() == 0) {
        checkingForAppStoreID = true;
        if (!checkingForPrompt)
            checkForConnectivityInBackground();
        return;
    }
    const QUrl url = ratingsURL();
    // A desktop without the store's own application shows the same page in
    // its browser.
    for (const QUrl &page : {url, AppStoreURLs::webForm(url)}) {
        // An address already in another scheme, such as https, has no web form, so it is tried
        // only once.
        if (page.isEmpty() || !UrlOpener::canOpenURL(page))
            continue;
        log(QStringLiteral("Zolvane will open the App Store ratings page using the following URL: %1")
                .arg(LogText::address(page)));
        // A handler that would not start has not opened the page either.
        if (UrlOpener::openURL(page)) {
            post(ZolvaneNotifications::didOpenAppStore);
            return;
        }
    }
    const QString message =
        QStringLiteral("Zolvane was unable to open the specified ratings URL: %1").arg(LogText::address(url));
    log(message);
    reportCouldNotConnect({ZolvaneError::domain, ZolvaneError::CouldNotOpenRatingPage, message});
    // The https form is shown where there is one, because the player can paste it into a browser;
    // a user name or password in the address is left out.
    const QUrl web = AppStoreURLs::webForm(url);
    tellPlayerThePageCannotOpen(tr("Nothing on this computer could open the game's page in the store. It is at %1")
                                    .arg((web.isEmpty() ? url : web).toString(QUrl::RemoveUserInfo)));
}
