#include "LeaderboardView.h"

#include "GameCenterIds.h"
#include "LeaderboardClient.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int leaderboardSheetWidth = 420;

struct Record
{
    QString identifier;
    const char *title;
};

const Record leaderboards[] = {
    {GameCenterIds::highScoresLeaderboard, QT_TRANSLATE_NOOP("LeaderboardView", "Blanks answered")},
    {GameCenterIds::playerScoresLeaderboard, QT_TRANSLATE_NOOP("LeaderboardView", "Player scores")},
};

const Record achievements[] = {
    {GameCenterIds::fiveStoriesAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Five stories complete")},
    {GameCenterIds::tenStoriesAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Ten stories complete")},
    {GameCenterIds::twentyStoriesAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Twenty stories complete")},
    {GameCenterIds::firstAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "First achievement")},
    {GameCenterIds::secondAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Second achievement")},
};

// The top of the board, and the player's own line after it when it ranks lower.
QList<LeaderboardEntry> shownEntries(const QList<LeaderboardEntry> &entries, const QString &playerId)
{
    QList<LeaderboardEntry> shown = entries.mid(0, LeaderboardView::topLines);
    const auto own = std::find_if(entries.cbegin(), entries.cend(),
                                  [&](const LeaderboardEntry &entry) { return entry.playerId == playerId; });
    if (own != entries.cend() && own - entries.cbegin() >= LeaderboardView::topLines)
        shown.append(*own);
    return shown;
}

QWidget *entryLine(const LeaderboardEntry &entry, bool isOwn, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("leaderboardEntry"));
    line->setProperty("own", isOwn);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(6, 2, 6, 2);
    auto *rank = new QLabel(QString::number(entry.rank), line);
    rank->setMinimumWidth(28);
    const QString name = entry.displayName.isEmpty() ? LeaderboardView::tr("A player") : entry.displayName;
    auto *player = new QLabel(isOwn ? LeaderboardView::tr("%1 (you)").arg(name) : name, line);
    auto *value = new QLabel(QString::number(entry.value), line);
    value->setProperty("value", true);
    layout->addWidget(rank);
    layout->addWidget(player, 1);
    layout->addWidget(value);
    line->setAccessibleName(isOwn ? LeaderboardView::tr("Rank %1, you, %2, %3").arg(entry.rank).arg(name).arg(entry.value)
                                  : LeaderboardView::tr("Rank %1, %2, %3").arg(entry.rank).arg(name).arg(entry.value));
    return line;
}

QLabel *quietLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("leaderboardNote"));
    label->setProperty("quiet", true);
    label->setWordWrap(true);
    return label;
}

QString whyNotShown(const LeaderboardError &error)
{
    if (error.domain == LeaderboardError::offlineDomain())
        return error.domain;
    return LeaderboardView::tr("The leaderboard cannot be shown: %1").arg(error.message);
}

} // namespace

LeaderboardView::LeaderboardView(LeaderboardClient &client, LeaderboardViewPresenter::ViewState state,
                                 std::function<void()> finished)
    : SheetOverlay(Placement::Form, leaderboardSheetWidth)
    , finished(std::move(finished))
{
    const bool showsLeaderboards = state == LeaderboardViewPresenter::ViewState::Leaderboards;
    setObjectName(showsLeaderboards ? QStringLiteral("leaderboardsView") : QStringLiteral("achievementsView"));
    setStyleSheet(sheetStyle()
                  + QStringLiteral("#leaderboardTitle { font-weight: bold; font-size: 17px; }"
                                   "QLabel[board=\"true\"] { font-weight: bold; }"
                                   "QLabel[value=\"true\"] { color: #1f6fb2; font-weight: bold; }"
                                   "QFrame[own=\"true\"] { background: #e3ebf3; border-radius: 6px; }"
                                   "QFrame[own=\"true\"] QLabel { font-weight: bold; }"
                                   "QProgressBar { background: #e9e2d3; border: none; border-radius: 3px;"
                                   "  max-height: 6px; min-height: 6px; }"
                                   "QProgressBar::chunk { background: #1f6fb2; border-radius: 3px; }"));

    QFrame *group = fillCardWithGroup();
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 0, 0);
    auto *title = new QLabel(showsLeaderboards ? tr("Leaderboards") : tr("Achievements"), group);
    title->setObjectName(QStringLiteral("leaderboardTitle"));
    auto *done = new QPushButton(tr("Done"), group);
    done->setObjectName(QStringLiteral("leaderboardDone"));
    done->setProperty("role", QStringLiteral("primary"));
    header->addWidget(title, 1);
    header->addWidget(done);
    column->addLayout(header);
    auto *rule = new QFrame(group);
    rule->setProperty("rule", true);
    column->addWidget(rule);

    rows = new QVBoxLayout;
    rows->setContentsMargins(16, 10, 16, 16);
    rows->setSpacing(6);
    column->addLayout(rows);

    if (showsLeaderboards) {
        for (const Record &record : leaderboards)
            addBoard(client, record.identifier, tr(record.title));
    } else {
        // What the player has on this device: it is there even while the
        // service cannot be reached.
        for (const Record &record : achievements)
            addAchievement(record.identifier, tr(record.title), client.achievementProgress(record.identifier));
    }

    connect(done, &QPushButton::clicked, this, &LeaderboardView::cancel);
}

// A board shows what the service ranks, so every player it knows is there;
// until the service answers it says it is loading.
void LeaderboardView::addBoard(LeaderboardClient &client, const QString &identifier, const QString &title)
{
    auto *heading = new QLabel(title);
    heading->setProperty("board", true);
    rows->addWidget(heading);
    auto *board = new QWidget;
    board->setObjectName(identifier);
    auto *lines = new QVBoxLayout(board);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(quietLine(tr("Loading…"), board));
    rows->addWidget(board);

    const std::optional<LeaderboardPlayer> player = client.localPlayer();
    const QString playerId = player ? player->playerId : QString();
    client.loadLeaderboardEntries(
        identifier, [view = QPointer<LeaderboardView>(this), board = QPointer<QWidget>(board), lines,
                     playerId](const QList<LeaderboardEntry> &entries, const std::optional<LeaderboardError> &error) {
            if (!view || !board)
                return;
            delete board->findChild<QLabel *>(QStringLiteral("leaderboardNote"));
            // Shown at once rather than with the layout's next pass, so the
            // card is measured with them.
            const auto add = [lines](QWidget *line) {
                lines->addWidget(line);
                line->show();
            };
            if (error)
                add(quietLine(whyNotShown(*error), board));
            else if (entries.isEmpty())
                add(quietLine(tr("No scores yet."), board));
            for (const LeaderboardEntry &entry : shownEntries(entries, playerId))
                add(entryLine(entry, entry.playerId == playerId, board));
            view->refitCard();
        });
}

void LeaderboardView::addAchievement(const QString &identifier, const QString &title, double percent)
{
    auto *line = new QHBoxLayout;
    auto *name = new QLabel(title);
    auto *amount = new QLabel(QStringLiteral("%1%").arg(percent, 0, 'f', 0));
    amount->setObjectName(identifier);
    amount->setProperty("value", true);
    line->addWidget(name, 1);
    line->addWidget(amount);
    rows->addLayout(line);
    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(qRound(percent));
    bar->setTextVisible(false);
    bar->setAccessibleName(tr("%1 progress").arg(title));
    rows->addWidget(bar);
}

void LeaderboardView::cancel()
{
    if (finished)
        std::exchange(finished, nullptr)();
}
