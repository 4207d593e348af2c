#include "LeaderboardView.h"

#include "ChallengeForm.h"
#include "FittingScrollArea.h"
#include "GameCenterIds.h"
#include "GroupForm.h"
#include "LeaderboardBoard.h"
#include "LeaderboardClient.h"
#include "SegmentedChoice.h"

#include <QCoreApplication>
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

// In the order of the choices' segments.
constexpr BoardPeriod periods[] = {BoardPeriod::AllTime, BoardPeriod::ThisWeek, BoardPeriod::Today};
constexpr BoardScope scopes[] = {BoardScope::Everyone, BoardScope::MyGroup};

} // namespace

LeaderboardView::LeaderboardView(LeaderboardClient &client, LeaderboardViewPresenter::ViewState state,
                                 const DeviceProfile &device, std::function<void()> finished)
    : SheetOverlay(Placement::Form, device.fromPhone(leaderboardSheetWidth))
    , client(client)
    , device(device)
    , finished(std::move(finished))
{
    const bool showsLeaderboards = state == LeaderboardViewPresenter::ViewState::Leaderboards;
    setObjectName(showsLeaderboards ? QStringLiteral("leaderboardsView") : QStringLiteral("achievementsView"));
    setStyleSheet(style());

    QFrame *group = fillCardWithGroup();
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(device.fromPhone(16), 0, 0, 0);
    auto *title = new QLabel(showsLeaderboards ? tr("Leaderboards") : tr("Achievements"), group);
    title->setObjectName(QStringLiteral("leaderboardTitle"));
    doneButton = new QPushButton(tr("Done"), group);
    doneButton->setObjectName(QStringLiteral("leaderboardDone"));
    doneButton->setProperty("role", QStringLiteral("primary"));
    header->addWidget(title, 1);
    header->addWidget(doneButton);
    column->addLayout(header);
    auto *rule = new QFrame(group);
    rule->setProperty("rule", true);
    column->addWidget(rule);

    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(device.fromPhone(12), device.fromPhone(10), device.fromPhone(12), device.fromPhone(12));
    rows->setSpacing(device.fromPhone(6));
    column->addLayout(rows);

    if (showsLeaderboards) {
        addLeaderboards(rows);
    } else {
        // What the player has on this device: it is there even while the
        // service cannot be reached.
        for (const Record &record : achievements)
            addAchievement(rows, record.identifier, tr(record.title), client.achievementProgress(record.identifier));
    }

    connect(doneButton, &QPushButton::clicked, this, &LeaderboardView::finish);
}

// The look the sheets share, at this device's sizes, with the boards' own.
QString LeaderboardView::style() const
{
    const auto size = [this](int phoneSize) { return QString::number(device.fromPhone(phoneSize)); };
    return sheetStyle()
         + QStringLiteral("QLabel { font-size: %1px; }"
                          "QLabel[quiet=\"true\"] { font-size: %2px; }"
                          "QPushButton { font-size: %3px; min-height: %4px; padding: 0 %6px; }"
                          "#leaderboardTitle { font-weight: bold; font-size: %5px; }")
               .arg(size(15), size(13), size(18), size(48), size(17), size(12))
         + QStringLiteral("QLabel[board=\"true\"] { font-weight: bold; }"
                          "QLabel[rank=\"true\"] { color: #6E665E; }"
                          "QLabel[value=\"true\"] { color: #1f6fb2; font-weight: bold; }"
                          "QFrame[own=\"true\"] { background: #e3ebf3; border-radius: %1px; }"
                          "QFrame[own=\"true\"] QLabel { font-weight: bold; }"
                          "QPushButton[role=\"challenge\"] { font-size: %2px; min-height: %3px; padding: 0 %4px; }")
               .arg(size(6), size(13), size(44), size(6))
         + QStringLiteral("QFrame[segmented=\"true\"] { background: #fffdf8; border: 1px solid #1f6fb2;"
                          "  border-radius: %1px; }"
                          "QPushButton[segment=\"true\"] { font-size: %2px; min-height: %3px; padding: 0 %4px;"
                          "  border-radius: 0; }"
                          "QPushButton[position=\"first\"] { border-top-left-radius: %5px; border-bottom-left-radius: %5px; }"
                          "QPushButton[position=\"last\"] { border-top-right-radius: %5px;"
                          "  border-bottom-right-radius: %5px; }"
                          "QPushButton[position=\"middle\"], QPushButton[position=\"last\"] {"
                          "  border-left: 1px solid #1f6fb2; }"
                          "QPushButton[segment=\"true\"]:checked { background: #1f6fb2; color: white; }"
                          "QPushButton[segment=\"true\"]:checked:focus { background: #185a91; }")
               .arg(size(8), size(15), size(40), size(4), size(7))
         + QStringLiteral("QLineEdit { background: #fffdf8; border: 1px solid #d8ccb4; border-radius: %1px;"
                          "  padding: %2px %3px; font-size: %4px; color: #3A3633; }"
                          "QLineEdit:focus { border-color: #1f6fb2; }"
                          "QScrollArea, #leaderboardBoards { background: transparent; }"
                          "QScrollBar:vertical { background: transparent; width: %5px; margin: 0; }"
                          "QScrollBar::handle:vertical { background: #cfc6b4; border-radius: %6px; min-height: 24px; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
               .arg(size(6), size(6), size(8), size(15), size(6), size(3))
         + QStringLiteral("QProgressBar { background: #e9e2d3; border: none; border-radius: 3px;"
                          "  max-height: 6px; min-height: 6px; }"
                          "QProgressBar::chunk { background: #1f6fb2; border-radius: 3px; }");
}

void LeaderboardView::addLeaderboards(QVBoxLayout *rows)
{
    periodChoice = new SegmentedChoice(tr("Period"), {tr("All Time"), tr("This Week"), tr("Today")});
    periodChoice->setObjectName(QStringLiteral("leaderboardPeriod"));
    scopeChoice = new SegmentedChoice(tr("Players"), {tr("Everyone"), tr("My Group")});
    scopeChoice->setObjectName(QStringLiteral("leaderboardScope"));
    rows->addWidget(periodChoice);
    rows->addWidget(scopeChoice);

    // Room for about two lines of a board, however short the window.
    boardsArea = new FittingScrollArea(device.fromPhone(96));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("leaderboardBoards"));
    auto *boardColumn = new QVBoxLayout(content);
    boardColumn->setContentsMargins(0, device.fromPhone(4), 0, 0);
    boardColumn->setSpacing(device.fromPhone(12));
    for (const Record &record : leaderboards) {
        auto *board = new LeaderboardBoard(record.identifier, tr(record.title), device, content);
        boardColumn->addWidget(board);
        boards.append(board);
        connect(board, &LeaderboardBoard::linesChanged, this, &LeaderboardView::contentChanged);
        connect(board, &LeaderboardBoard::challengeAsked, this,
                [this, board](const QString &name, qint64 score) { askChallenge(board, name, score); });
    }
    boardColumn->addStretch();
    boardsArea->setWidget(content);
    rows->addWidget(boardsArea, 1);

    groupForm = new GroupForm(client, device);
    rows->addWidget(groupForm);
    connect(groupForm, &GroupForm::resized, this, &LeaderboardView::contentChanged);
    connect(groupForm, &GroupForm::groupChanged, this, &LeaderboardView::groupChanged);

    challengeForm = new ChallengeForm(client, device);
    rows->addWidget(challengeForm);
    connect(challengeForm, &ChallengeForm::resized, this, &LeaderboardView::contentChanged);
    connect(challengeForm, &ChallengeForm::done, this, &LeaderboardView::challengeDone);

    connect(periodChoice, &SegmentedChoice::chosenChanged, this, &LeaderboardView::loadBoards);
    connect(scopeChoice, &SegmentedChoice::chosenChanged, this, &LeaderboardView::loadBoards);
    loadBoards();
}

void LeaderboardView::loadBoards()
{
    challengeForm->withdraw();
    const BoardScope scope = scopes[scopeChoice->chosen()];
    groupForm->present(scope == BoardScope::MyGroup);
    for (LeaderboardBoard *board : std::as_const(boards))
        board->load(client, periods[periodChoice->chosen()], scope);
}

// The boards are the new group's now; the keys, when the form's controls
// went with the offer, go to the choice of the group's boards.
void LeaderboardView::groupChanged(bool hadFocus)
{
    loadBoards();
    if (hadFocus)
        scopeChoice->buttons().at(scopeChoice->chosen())->setFocus(Qt::OtherFocusReason);
}

void LeaderboardView::askChallenge(LeaderboardBoard *board, const QString &displayName, qint64 score)
{
    challenger = focusWidget();
    challengeForm->ask(displayName, board->leaderboardId(), board->title(), score);
}

// The keys go back where they were before the question, if it had them.
void LeaderboardView::challengeDone(bool hadFocus)
{
    if (!hadFocus)
        return;
    QWidget *back = challenger ? challenger.data() : doneButton;
    if (back->isVisible() && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
}

// The card takes the height of what it now holds, and Tab goes through its
// controls top to bottom.
void LeaderboardView::contentChanged()
{
    QList<QWidget *> order{doneButton};
    for (SegmentedChoice *choice : {periodChoice, scopeChoice}) {
        for (QPushButton *segment : choice->buttons())
            order.append(segment);
    }
    for (LeaderboardBoard *board : std::as_const(boards)) {
        for (QPushButton *challenge : board->challengeButtons())
            order.append(challenge);
    }
    order.append(groupForm->controls());
    order.append(challengeForm->controls());
    for (qsizetype index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order.at(index - 1), order.at(index));
    // The layouts settle now, from the changed lines up to the card, so the
    // card is measured with what it holds.
    boardsArea->updateGeometry();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    refitCard();
}

void LeaderboardView::addAchievement(QVBoxLayout *rows, const QString &identifier, const QString &title,
                                     double percent)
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
    if (challengeForm && challengeForm->withdraw())
        return;
    finish();
}

void LeaderboardView::finish()
{
    if (finished)
        std::exchange(finished, nullptr)();
}
