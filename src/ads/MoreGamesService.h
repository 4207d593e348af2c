#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// The more-games service: told each time the game opens, and asked for its
// page of the maker's other games, which it shows over the current screen at
// once and takes away itself.
class MoreGamesService : public QObject
{
    Q_OBJECT
public:
    // listPath is the file of games the page lists (see MoreGamesCatalog).
    MoreGamesService(const QString &applicationToken, const QString &secret, const QString &listPath,
                     QObject *parent = nullptr);

    void sendAppOpen();
    // Shows the page for placement over view's window (the key window when
    // view is in none).
    void showContent(const QString &placement, QWidget *view = nullptr);

    int appOpenCount() const { return appOpens; }
    int contentRequestCount(const QString &placement) const;

private:
    bool hasCredentials() const;

    const QString applicationToken;
    const QString secret;
    const QString listPath;
    int appOpens = 0;
    QHash<QString, int> contentRequests;
};
