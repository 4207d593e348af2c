#pragma once

#include "MoreGame.h"
#include "SheetOverlay.h"

#include <QList>

// The more-games page: the maker's other story games, each with a button
// that opens its page in the desktop's browser, or a word that there is
// nothing to show. Close or Escape takes it away.
class MoreGamesPage : public SheetOverlay
{
    Q_OBJECT
public:
    explicit MoreGamesPage(const QList<MoreGame> &games);

protected:
    void cancel() override;

private:
    void open(const MoreGame &game);
};
