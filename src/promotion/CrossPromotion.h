#pragma once

#include "SerialQueue.h"
#include "UrlOpener.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AlertView;
class CoinBalance;
class SettingsStore;

// Rewards for installing the maker's other story games. Once per launch the
// goal scan walks the goal slots on the queue "My Queue": the first promoted
// game that is missing is offered, one installed since the last launch is
// paid for, and at most one alert tells the player, on the main thread.
class CrossPromotion : public QObject
{
    Q_OBJECT
public:
    using InstalledTest = std::function<bool(const QUrl &)>;

    // What the scan found. Written by the scan alone, read on the main
    // thread once it has handed back.
    struct Findings
    {
        QUrl url1;                                 // the link file fetched last
        std::optional<QString> content1;           // its text; none when the fetch failed
        QUrl url1urlscheme;                        // the scheme file fetched last
        std::optional<QString> content1urlscheme;  // its text; none when the fetch failed
        bool messageAlertIsReady = false;          // a missing game is offered
        bool weAreInTheProcessOfReedeeming = false; // a goal was redeemed in this launch
    };

    static constexpr qint32 reward = 20;
    static constexpr qint64 maxFileSize = 4 * 1024;

    // server is the base address of the maker's web server; an empty or
    // unusable one turns the goals off. isInstalled is asked from the scan's
    // queue. store and coins must outlive this.
    CrossPromotion(SettingsStore &store, CoinBalance &coins, const QUrl &server,
                   std::chrono::milliseconds fetchTimeout, InstalledTest isInstalled = &UrlOpener::canOpenURL,
                   QObject *parent = nullptr);
    // Aborts a fetch under way rather than wait for the server; the scan's
    // hand-back and its alerts are dropped.
    ~CrossPromotion() override;

    // Starts the scan and returns at once. The alerts are held until the
    // scan hands back, and at most one of them is shown. Once per launch.
    void startGoalScan(std::unique_ptr<AlertView> newGoalAlert, std::unique_ptr<AlertView> goalAchievedAlert,
                       bool firstRun);
    // The scan has handed back, or there was none to run.
    bool isScanFinished() const { return scanFinished; }
    const Findings &findings() const;

    // "Yes": opens the offered game's link.
    void openOffer();
    // "Collect": pays the reward for the goal redeemed in this launch, once,
    // and tells the balance's onlookers with poster as the object.
    void collect(QObject *poster);

    // A slot file's text as the URL it names: a whole, valid URL with a
    // scheme, or none. The scheme file's URL is what the installed test
    // is asked about; the link file's is opened when it is an offer address.
    static std::optional<QUrl> urlFromText(const std::optional<QString> &text);
    // The offered game's page on the web or in the store; nothing that could
    // start something else on the player's desktop.
    static bool isOfferAddress(const QUrl &url);

Q_SIGNALS:
    void goalScanFinished();

private:
    void scan(bool firstRun);
    void getContent(const QUrl &link, const QUrl &scheme);
    std::optional<QString> fetch(const QUrl &url);
    bool isAppInstalled() const;
    QUrl fileUrl(const QString &fileName) const;
    void finishScan();

    SettingsStore &store;
    CoinBalance &coins;
    const QUrl server;
    const std::chrono::milliseconds fetchTimeout;
    const InstalledTest isInstalled;
    std::unique_ptr<AlertView> newGoalAlert;
    std::unique_ptr<AlertView> goalAchievedAlert;
    Findings found;
    bool scanStarted = false;
    bool scanFinished = false;
    bool collected = false;
    // Last, so that it goes first: the scan uses everything above.
    SerialQueue queue;
};
