#pragma once

#include "AlertView.h"
#include "Bundle.h"
#include "StoreLookup.h"
#include "ZolvaneConfiguration.h"
#include "ZolvaneState.h"
#include "ZolvaneTexts.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class CoinBalance;
class SettingsStore;

// The rating prompt: counts launches and significant events, decides by its
// criteria when to ask for a rating, learns the game's store id from the
// store's lookup service, asks with a three-button alert, pays the coins for
// a rating and opens the store's ratings page. Lives on the main thread;
// only the lookup leaves it.
class Zolvane : public QObject
{
    Q_OBJECT
public:
    static constexpr qint32 ratingReward = 20;

    Zolvane(SettingsStore &store, CoinBalance &coins, const Bundle &bundle,
            const ZolvaneConfiguration &configuration, QObject *parent = nullptr);
    // Drops a lookup under way without waiting for it.
    ~Zolvane() override;

    ZolvaneConfiguration &configuration() { return config; }

    // Learnt by a lookup in this run, else as remembered; 0 when unknown.
    quint64 appStoreID() const;
    quint32 eventCount() const { return state.eventCount(); }
    bool isLookupRunning() const { return lookup.isRunning(); }
    AlertView *visibleAlert() const { return alert; }

    // Once after the launch, from the event loop.
    void applicationLaunched();
    // On a real return from the background.
    void applicationWillEnterForeground();
    // One significant event; the criteria are checked at once unless
    // deferPrompt, and always when the count reaches eventsUntilPrompt.
    void logEvent(bool deferPrompt);

    bool shouldPromptForRating();
    void promptIfAllCriteriaMet();
    void promptForRating();
    // Opens the ratings page, after a lookup when the store id is not known;
    // pays nothing.
    void openRatingsPageInAppStore();
    QUrl ratingsURL() const;
    // Starts a lookup unless one is running, and returns at once.
    void checkForConnectivityInBackground();

    // "Rate It Now": pays the coins, then rates.
    void acceptRating();
    void rate();
    void declineThisVersion();
    void remindLater();

private:
    void incrementEventCount();
    void promptIfNetworkAvailable();
    void setAppStoreIDOnMainThread(quint64 appStoreID);
    void connectionSucceeded();
    void connectionError(const ZolvaneError &error);
    void reportCouldNotConnect(const ZolvaneError &error);
    void tellPlayerThePageCannotOpen(const QString &why);
    ZolvaneTexts &texts();
    void log(const QString &line) const;

    SettingsStore &store;
    CoinBalance &coins;
    Bundle bundle;
    ZolvaneConfiguration config;
    ZolvaneState state;
    std::optional<ZolvaneTexts> textTable;
    quint64 appStoreIDField = 0;
    // A prompt, or the opening of the ratings page, waits for a lookup.
    bool checkingForPrompt = false;
    bool checkingForAppStoreID = false;
    QPointer<AlertView> alert;
    // Last, so that it goes first: nothing it hands back finds the rest gone.
    StoreLookup lookup;
};
