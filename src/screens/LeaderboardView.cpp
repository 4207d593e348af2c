#include "LeaderboardView.h"

#include "GameCenterIds.h"
#include "LeaderboardClient.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int leaderboardSheetWidth = 420;

struct Record
{
    QString identifier;
    const char *title;
};

const Record leaderboards[] = {
    {GameCenterIds::highScoresLeaderboard, QT_TRANSLATE_NOOP("LeaderboardView", "Stories solved")},
    {GameCenterIds::playerScoresLeaderboard, QT_TRANSLATE_NOOP("LeaderboardView", "Player scores")},
};

const Record achievements[] = {
    {GameCenterIds::fiveStoriesAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Five stories complete")},
    {GameCenterIds::tenStoriesAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Ten stories complete")},
    {GameCenterIds::twentyStoriesAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Twenty stories complete")},
    {GameCenterIds::firstAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "First achievement")},
    {GameCenterIds::secondAchievement, QT_TRANSLATE_NOOP("LeaderboardView", "Second achievement")},
};

} // namespace

LeaderboardView::LeaderboardView(const LeaderboardClient &client, LeaderboardViewPresenter::ViewState state,
                                 std::function<void()> finished)
    : SheetOverlay(Placement::Form, leaderboardSheetWidth)
    , finished(std::move(finished))
{
    const bool showsLeaderboards = state == LeaderboardViewPresenter::ViewState::Leaderboards;
    setObjectName(showsLeaderboards ? QStringLiteral("leaderboardsView") : QStringLiteral("achievementsView"));
    setStyleSheet(sheetStyle()
                  + QStringLiteral("#leaderboardTitle { font-weight: bold; font-size: 17px; }"
                                   "QLabel[value=\"true\"] { color: #1f6fb2; font-weight: bold; }"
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
    rows->setSpacing(10);
    column->addLayout(rows);

    // What the player has on this device: it is there even while the
    // service cannot be reached.
    if (showsLeaderboards) {
        for (const Record &record : leaderboards)
            addRow(record.identifier, tr(record.title), tr("Best: %1").arg(client.bestScore(record.identifier)), -1);
    } else {
        for (const Record &record : achievements) {
            const double percent = client.achievementProgress(record.identifier);
            addRow(record.identifier, tr(record.title), QStringLiteral("%1%").arg(percent, 0, 'f', 0), percent);
        }
    }

    connect(done, &QPushButton::clicked, this, &LeaderboardView::cancel);
}

void LeaderboardView::addRow(const QString &identifier, const QString &title, const QString &value, double progress)
{
    auto *line = new QHBoxLayout;
    auto *name = new QLabel(title);
    auto *amount = new QLabel(value);
    amount->setObjectName(identifier);
    amount->setProperty("value", true);
    line->addWidget(name, 1);
    line->addWidget(amount);
    rows->addLayout(line);
    if (progress >= 0) {
        auto *bar = new QProgressBar;
        bar->setRange(0, 100);
        bar->setValue(qRound(progress));
        bar->setTextVisible(false);
        bar->setAccessibleName(tr("%1 progress").arg(title));
        rows->addWidget(bar);
    }
}

void LeaderboardView::cancel()
{
    if (finished)
        std::exchange(finished, nullptr)();
}
