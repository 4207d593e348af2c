#include "TourDriver.h"

#include "AlertView.h"
#include "BlankField.h"
#include "CoinBalance.h"
#include "Game.h"
#include "ScrollView.h"
#include "TourPictures.h"

#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr long firstPack = 1;
// More than any story needs, a few notches at a time.
constexpr int maximumWheelTurns = 200;

QString blankName(int blank)
{
    return QStringLiteral("blank%1").arg(blank);
}

// "Share to Get Coins!" is pictured as "share-to-get-coins".
QString pictureName(const QString &title)
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^-|-$"));
    const QString name = title.toLower().replace(other, QStringLiteral("-")).remove(edges);
    return name.isEmpty() ? QStringLiteral("alert") : name;
}

} // namespace

TourDriver::TourDriver(Game &game, TourPictures &pictures)
    : game(game)
    , pictures(pictures)
    , hands(game.window())
{
}

QString TourDriver::problem() const
{
    if (!ownProblem.isEmpty())
        return ownProblem;
    if (!pictures.problem().isEmpty())
        return pictures.problem();
    return hands.problem();
}

bool TourDriver::fail(const QString &problem)
{
    if (ownProblem.isEmpty())
        ownProblem = problem;
    return false;
}

bool TourDriver::picture(const QString &name)
{
    return hands.settle() && pictures.take(game.window(), name);
}

bool TourDriver::play()
{
    const std::optional<StoryPack> loaded = StoryPack::load(firstPack, game.bundle());
    if (!loaded)
        return fail(QStringLiteral("pack %1 has no stories to play").arg(firstPack));
    pack = *loaded;
    return launch() && openFirstStory() && playStories() && openSettings();
}

// The window comes up with the focus, as a desktop gives it to a window just
// opened; the sign-in form slides over the title.
bool TourDriver::launch()
{
    game.window().activateWindow();
    return hands.waitFor([this] { return game.window().isActiveWindow(); }, QStringLiteral("the window to be active"))
        && hands.find(QStringLiteral("signInNotNow")) && picture(QStringLiteral("sign-in"))
        && hands.tap(QStringLiteral("signInNotNow")) && picture(QStringLiteral("title"));
}

bool TourDriver::openFirstStory()
{
    return hands.tap(QStringLiteral("playButton")) && picture(QStringLiteral("packs"))
        && hands.tap(QStringLiteral("pack%1").arg(firstPack)) && hands.find(blankName(1))
        && picture(QStringLiteral("story"));
}

// Story after story, each finished and left with Next, until the game brings
// up its alerts at a Next press.
bool TourDriver::playStories()
{
    for (long story = 0; story + 1 < pack.count(); ++story) {
        if (!playStory(story) || !scrollToEnd())
            return false;
        if (story == 0 && !picture(QStringLiteral("story-complete")))
            return false;
        if (!next())
            return false;
        if (story == 0 && !picture(QStringLiteral("next-story")))
            return false;
        if (game.window().overlays().current()) {
            if (!answerAlerts())
                return false;
            return lettersShown || fail(QStringLiteral("no blank before the alerts could be paid for letter by letter"));
        }
    }
    return fail(QStringLiteral("pack %1 ran out of stories before the game brought up its alerts").arg(firstPack));
}

bool TourDriver::playStory(long story)
{
    const StoryRecord record = pack.record(story);
    const qsizetype blanks = game.window().topScreen()->findChildren<BlankField *>().size();
    QStringList answers;
    for (int blank = 1; blank <= blanks; ++blank)
        answers.append(record.answer(blank));

    const QList<TourPlan::Step> steps =
        TourPlan::forStory(answers, game.coins().balance(), !wholeWordShown, !lettersShown);
    for (const TourPlan::Step &step : steps) {
        const QString &answer = answers.at(step.blank - 1);
        // The first hint waits for a picture of the answers typed before it.
        if (step.way != TourPlan::Way::Typed && typedCount > 0 && !typingPictured) {
            typingPictured = true;
            if (!picture(QStringLiteral("answered-by-typing")))
                return false;
        }
        const bool done = step.way == TourPlan::Way::WholeWord ? useWholeWord(step.blank)
            : step.way == TourPlan::Way::Letters               ? useLetters(step.blank, answer)
                                                               : typeAnswer(step.blank, answer);
        if (!done)
            return false;
    }
    return true;
}

bool TourDriver::typeAnswer(int blank, const QString &answer)
{
    if (!focusBlank(blank) || !hands.type(answer) || !waitUntilAnswered(blank))
        return false;
    ++typedCount;
    return true;
}

bool TourDriver::useWholeWord(int blank)
{
    if (!openHelp(blank) || !hands.tap(QStringLiteral("solveEntireWordButton")) || !waitUntilAnswered(blank)
        || !picture(QStringLiteral("whole-word-hint")))
        return false;
    wholeWordShown = true;
    return true;
}

// Letter after letter until the word is whole; the picture shows the last
// but one revealed.
bool TourDriver::useLetters(int blank, const QString &answer)
{
    if (!openHelp(blank))
        return false;
    for (qsizetype letter = 0; letter < answer.size(); ++letter) {
        if (!hands.tap(QStringLiteral("solveLetterButton")))
            return false;
        if (letter == answer.size() - 2 && !picture(QStringLiteral("letter-hints")))
            return false;
    }
    if (!waitUntilAnswered(blank) || !picture(QStringLiteral("answered-by-letters")))
        return false;
    lettersShown = true;
    return true;
}

// Help is at hand while a blank is being answered.
bool TourDriver::openHelp(int blank)
{
    if (!focusBlank(blank) || !hands.tap(QStringLiteral("solveButton")))
        return false;
    if (helpPictured)
        return true;
    helpPictured = true;
    return picture(QStringLiteral("help"));
}

// The blank is wheeled to the upper half of the page, where the player sees
// it clear of the bars, and tapped.
bool TourDriver::focusBlank(int blank)
{
    ScrollView *view = page();
    QWidget *field = view ? hands.find(blankName(blank)) : nullptr;
    if (!field || !hands.settle())
        return false;
    for (int turn = 0; turn < maximumWheelTurns; ++turn) {
        const int y = field->mapTo(view, field->rect().center()).y();
        const int notches = y < view->height() / 4 ? -1 : y > view->height() / 2 ? 1 : 0;
        const qreal before = view->contentOffset().y();
        if (notches != 0)
            hands.turnWheel(view, notches);
        if (view->contentOffset().y() == before)
            break;
    }
    return hands.tap(field, blankName(blank))
        && hands.waitFor([field] { return field->hasFocus(); }, QStringLiteral("%1 to take the typing").arg(blankName(blank)));
}

bool TourDriver::waitUntilAnswered(int blank)
{
    return hands.waitFor(
        [this, blank] {
            auto *field = game.window().topScreen()->findChild<BlankField *>(blankName(blank));
            return field && !field->isEnabled();
        },
        QStringLiteral("%1 to be taken as answered").arg(blankName(blank)));
}

// As far as the wheel goes, where the bar with Next fades in.
bool TourDriver::scrollToEnd()
{
    ScrollView *view = page();
    if (!view || !hands.settle())
        return false;
    for (int turn = 0; turn < maximumWheelTurns; ++turn) {
        const qreal before = view->contentOffset().y();
        hands.turnWheel(view, 3);
        if (view->contentOffset().y() == before)
            break;
    }
    return hands.settle();
}

// Next, and the following story laid out in place of this one; the rating
// prompt's store lookup, if the press started one, is over.
bool TourDriver::next()
{
    const QPointer<QWidget> firstBlank = hands.find(blankName(1));
    return hands.tap(QStringLiteral("nextButton"))
        && hands.waitFor([&firstBlank] { return !firstBlank || !firstBlank->parent(); },
                         QStringLiteral("the next story to be laid out"))
        && hands.find(blankName(1))
        && hands.waitFor([this] { return !game.rating().isLookupRunning(); },
                         QStringLiteral("the store lookup to end"));
}

// Each alert pictured and answered with its cancel button, which leaves the
// game where it is.
bool TourDriver::answerAlerts()
{
    while (auto *alert = qobject_cast<AlertView *>(game.window().overlays().current())) {
        if (!picture(pictureName(alert->title())))
            return false;
        const QString cancel = alert->buttonTitleAtIndex(alert->cancelButtonIndex());
        QPushButton *button = nullptr;
        for (QPushButton *candidate : alert->findChildren<QPushButton *>()) {
            if (candidate->text() == cancel)
                button = candidate;
        }
        const QPointer<AlertView> shown(alert);
        if (!hands.tap(button, QStringLiteral("the button \"%1\" of the alert \"%2\"").arg(cancel, alert->title()))
            || !hands.waitFor([&] { return !shown || game.window().overlays().current() != shown; },
                              QStringLiteral("the alert to go")))
            return false;
    }
    return true;
}

bool TourDriver::openSettings()
{
    return hands.tap(QStringLiteral("levelSelectButton")) && hands.tap(QStringLiteral("backButton"))
        && hands.tap(QStringLiteral("settingsButton")) && picture(QStringLiteral("settings"));
}

ScrollView *TourDriver::page()
{
    Screen *top = game.window().topScreen();
    auto *view = top ? top->findChild<ScrollView *>(QStringLiteral("scrollView")) : nullptr;
    if (!view)
        fail(QStringLiteral("the story screen has no page to scroll"));
    return view;
}
