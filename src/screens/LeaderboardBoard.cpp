#include "LeaderboardBoard.h"

#include "ElidedLabel.h"
#include "LeaderboardClient.h"
#include "LeaderboardErrorText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

QLabel *quietLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("leaderboardNote"));
    label->setProperty("quiet", true);
    label->setWordWrap(true);
    return label;
}

QString shownName(const LeaderboardEntry &entry)
{
    return entry.displayName.isEmpty() ? LeaderboardBoard::tr("A player") : entry.displayName;
}

} // namespace

LeaderboardBoard::LeaderboardBoard(const QString &leaderboardId, const QString &title, const DeviceProfile &device,
                                   QWidget *parent)
    : QWidget(parent)
    , titleText(title)
    , device(device)
{
    setObjectName(leaderboardId);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(device.fromPhone(2));
    auto *heading = new QLabel(title, this);
    heading->setProperty("board", true);
    column->addWidget(heading);
    lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    column->addLayout(lines);
}

void LeaderboardBoard::load(LeaderboardClient &client, BoardPeriod period, BoardScope scope)
{
    const int load = ++loads;
    // The card keeps its height until the answer comes, rather than shrink
    // to the note and grow back a moment later.
    clearLines();
    addLine(quietLine(tr("Loading…"), this));
    auto answers = std::make_shared<Answers>();
    for (const BoardPage page : {BoardPage::Top, BoardPage::AroundPlayer}) {
        BoardRequest request;
        request.leaderboardId = leaderboardId();
        request.period = period;
        request.scope = scope;
        request.page = page;
        request.count = page == BoardPage::Top ? topLines : aroundLines;
        client.loadBoard(request, [board = QPointer<LeaderboardBoard>(this), load, answers,
                                   page](const QList<LeaderboardEntry> &entries,
                                         const std::optional<LeaderboardError> &error) {
            if (!board || load != board->loads)
                return;
            (page == BoardPage::Top ? answers->top : answers->around) = entries;
            if (error && !answers->error)
                answers->error = error;
            if (++answers->received == 2)
                board->showAnswers(*answers);
        });
    }
}

void LeaderboardBoard::clearLines()
{
    while (QLayoutItem *item = lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void LeaderboardBoard::addLine(QWidget *line)
{
    lines->addWidget(line);
    // Shown at once rather than with the layout's next pass, so the card is
    // measured with it.
    line->show();
}

void LeaderboardBoard::showNote(const QString &text)
{
    clearLines();
    addLine(quietLine(text, this));
    Q_EMIT linesChanged();
}

// The top, then whatever of the page around the player the top does not
// already show, with a mark where lines are left out between them.
void LeaderboardBoard::showAnswers(const Answers &answers)
{
    if (answers.error) {
        showNote(leaderboardErrorText(*answers.error, tr("The leaderboard cannot be shown")));
        return;
    }
    QList<LeaderboardEntry> shown = answers.top;
    const auto isShown = [&shown](const LeaderboardEntry &entry) {
        return std::any_of(shown.cbegin(), shown.cend(),
                           [&](const LeaderboardEntry &line) { return line.playerId == entry.playerId; });
    };
    bool pagesMeet = shown.isEmpty();
    qsizetype gapAt = -1;
    for (const LeaderboardEntry &entry : answers.around) {
        if (isShown(entry)) {
            pagesMeet = true;
            continue;
        }
        // Players sharing the last rank of the top take its places after it.
        if (gapAt < 0 && !pagesMeet) {
            const int lastRank = shown.constLast().rank;
            const auto sharing = std::count_if(shown.cbegin(), shown.cend(),
                                               [&](const LeaderboardEntry &line) { return line.rank == lastRank; });
            if (entry.rank > lastRank + sharing)
                gapAt = shown.size();
            pagesMeet = true;
        }
        shown.append(entry);
    }
    if (shown.isEmpty()) {
        showNote(tr("No scores yet."));
        return;
    }

    clearLines();
    const auto own = std::find_if(shown.cbegin(), shown.cend(),
                                  [](const LeaderboardEntry &entry) { return entry.isLocalPlayer; });
    const qint64 ownValue = own != shown.cend() ? own->value : -1;
    const int widestRank = std::max_element(shown.cbegin(), shown.cend(), [](const auto &a, const auto &b) {
                               return a.rank < b.rank;
                           })->rank;
    // Every rank as wide as the widest, so the names stand in one column.
    QLabel measure(this);
    measure.setProperty("rank", true);
    measure.ensurePolished();
    const int rankWidth = measure.fontMetrics().horizontalAdvance(QString::number(widestRank)) + device.fromPhone(8);
    for (qsizetype index = 0; index < shown.size(); ++index) {
        if (index == gapAt) {
            auto *gap = new QLabel(QStringLiteral("⋯"), this);
            gap->setObjectName(QStringLiteral("leaderboardGap"));
            gap->setProperty("quiet", true);
            gap->setAlignment(Qt::AlignCenter);
            gap->setAccessibleName(tr("Players in between are left out"));
            addLine(gap);
        }
        addLine(entryLine(shown.at(index), rankWidth, ownValue));
    }
    Q_EMIT linesChanged();
}

// Rank, name and score; another player's line ends in its challenge, the
// player's own is marked, in print and for a screen reader.
QWidget *LeaderboardBoard::entryLine(const LeaderboardEntry &entry, int rankWidth, qint64 ownValue)
{
    const bool isOwn = entry.isLocalPlayer;
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("leaderboardEntry"));
    line->setProperty("own", isOwn);
    line->setMinimumHeight(device.fromPhone(44));
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(device.fromPhone(6), 0, device.fromPhone(2), 0);
    layout->setSpacing(device.fromPhone(6));
    auto *rank = new QLabel(QString::number(entry.rank), line);
    rank->setProperty("rank", true);
    rank->setFixedWidth(rankWidth);
    const QString name = shownName(entry);
    auto *player = new ElidedLabel(isOwn ? tr("%1 (you)").arg(name) : name, line);
    auto *value = new QLabel(QString::number(entry.value), line);
    value->setProperty("value", true);
    layout->addWidget(rank);
    layout->addWidget(player, 1);
    layout->addWidget(value);
    // The challenge's room is kept on the player's own line too, so the
    // scores stand in one column.
    auto *challenge = new QPushButton(tr("Challenge"), line);
    challenge->setObjectName(QStringLiteral("leaderboardChallenge"));
    challenge->setProperty("role", QStringLiteral("challenge"));
    challenge->setAccessibleName(tr("Challenge %1").arg(name));
    layout->addWidget(challenge);
    // A player without a name cannot be challenged by it.
    if (isOwn || entry.displayName.isEmpty()) {
        QSizePolicy keepsRoom = challenge->sizePolicy();
        keepsRoom.setRetainSizeWhenHidden(true);
        challenge->setSizePolicy(keepsRoom);
        challenge->hide();
    } else {
        // Something they have not done yet: the better of their score and the player's.
        const qint64 toBeat = std::max(entry.value, ownValue);
        connect(challenge, &QPushButton::clicked, this,
                [this, name = entry.displayName, toBeat] { Q_EMIT challengeAsked(name, toBeat); });
    }
    line->setAccessibleName(isOwn ? tr("Rank %1, you, %2, %3").arg(entry.rank).arg(name).arg(entry.value)
                                  : tr("Rank %1, %2, %3").arg(entry.rank).arg(name).arg(entry.value));
    return line;
}

QList<QPushButton *> LeaderboardBoard::challengeButtons() const
{
    QList<QPushButton *> buttons;
    for (int index = 0; index < lines->count(); ++index) {
        if (QWidget *line = lines->itemAt(index)->widget()) {
            if (auto *challenge = line->findChild<QPushButton *>(QStringLiteral("leaderboardChallenge"));
                challenge && !challenge->isHidden())
                buttons.append(challenge);
        }
    }
    return buttons;
}
