#include "MoreGamesPage.h"

#include "AdsLog.h"
#include "LogText.h"
#include "UrlOpener.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int sheetWidth = 420;

QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setProperty("rule", true);
    return line;
}

} // namespace

MoreGamesPage::MoreGamesPage(const QList<MoreGame> &games)
    : SheetOverlay(Placement::Form, sheetWidth)
{
    setObjectName(QStringLiteral("moreGamesPage"));
    setStyleSheet(sheetStyle()
        + QStringLiteral("#moreGamesTitle { font-weight: bold; font-size: 17px; }"
                         "QLabel[gameName=\"true\"] { font-weight: bold; font-size: 16px; }"
                         "QPushButton[open=\"true\"] { background: #1f6fb2; color: #ffffff;"
                         "  border-radius: 8px; font-size: 15px; font-weight: bold; min-height: 44px; }"
                         "QPushButton[open=\"true\"]:pressed { background: #17598f; }"));

    QFrame *group = fillCardWithGroup();
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(16, 14, 16, 0);
    column->setSpacing(10);

    auto *title = new QLabel(tr("More Stories"), group);
    title->setObjectName(QStringLiteral("moreGamesTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    if (games.isEmpty()) {
        auto *nothing = new QLabel(tr("There are no other games to show right now. Please try again later."), group);
        nothing->setObjectName(QStringLiteral("moreGamesEmpty"));
        nothing->setProperty("quiet", true);
        nothing->setWordWrap(true);
        nothing->setAlignment(Qt::AlignCenter);
        column->addWidget(nothing);
    }
    for (const MoreGame &game : games) {
        column->addWidget(rule(group));
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *words = new QVBoxLayout;
        words->setSpacing(2);
        auto *name = new QLabel(game.name, group);
        name->setProperty("gameName", true);
        name->setTextFormat(Qt::PlainText);
        auto *pitch = new QLabel(game.pitch, group);
        pitch->setProperty("quiet", true);
        pitch->setTextFormat(Qt::PlainText);
        pitch->setWordWrap(true);
        words->addWidget(name);
        words->addWidget(pitch);
        row->addLayout(words, 1);
        auto *openButton = new QPushButton(tr("Get It"), group);
        openButton->setProperty("open", true);
        openButton->setAccessibleName(tr("Get %1").arg(game.name));
        openButton->setCursor(Qt::PointingHandCursor);
        openButton->setFocusPolicy(Qt::NoFocus);
        connect(openButton, &QPushButton::clicked, this, [this, game] { open(game); });
        row->addWidget(openButton, 0, Qt::AlignVCenter);
        column->addLayout(row);
    }

    auto *closeButton = new QPushButton(tr("Close"), group);
    closeButton->setObjectName(QStringLiteral("moreGamesClose"));
    closeButton->setProperty("role", QStringLiteral("cancel"));
    closeButton->setProperty("separated", true);
    closeButton->setFocusPolicy(Qt::NoFocus);
    connect(closeButton, &QPushButton::clicked, this, &MoreGamesPage::cancel);
    column->addWidget(closeButton);
}

// The page stays, so the player can look at the others too.
void MoreGamesPage::open(const MoreGame &game)
{
    if (!UrlOpener::openURL(game.link))
        qCWarning(lcAds, "The page of \"%s\" could not be opened: no browser took %s",
            qUtf8Printable(LogText::untrusted(game.name)), qUtf8Printable(LogText::address(game.link)));
}

void MoreGamesPage::cancel()
{
    dismissSheet();
}
