#pragma once

#include "PlayerHands.h"
#include "StoryPack.h"
#include "TourPlan.h"

#include <QString>

class Game;
class ScrollView;
class TourPictures;

// The tour itself: plays a freshly started game through its screens the way
// a new player would, with a player's taps and keys, and takes a picture at
// each step. From the title (the sign-in first) to the pack list and the
// first story of pack 1, which is answered by typing and with the whole-word
// hint; on through the pack until a story's blank can be paid for letter by
// letter and the game brings up its alerts at a Next press, each pictured
// and dismissed; back to the title and into the settings.
class TourDriver
{
public:
    TourDriver(Game &game, TourPictures &pictures);

    // The whole tour; false, with the problem, at the first step that could
    // not be done.
    bool play();
    QString problem() const;

private:
    bool launch();
    bool openFirstStory();
    bool playStories();
    bool playStory(long story);
    bool typeAnswer(int blank, const QString &answer);
    bool useWholeWord(int blank);
    bool useLetters(int blank, const QString &answer);
    bool openHelp(int blank);
    bool focusBlank(int blank);
    bool waitUntilAnswered(int blank);
    bool scrollToEnd();
    bool next();
    bool answerAlerts();
    bool openSettings();

    bool picture(const QString &name);
    bool fail(const QString &problem);
    ScrollView *page();

    Game &game;
    TourPictures &pictures;
    PlayerHands hands;
    StoryPack pack;
    int typedCount = 0;
    bool typingPictured = false;
    bool helpPictured = false;
    bool wholeWordShown = false;
    bool lettersShown = false;
    QString ownProblem;
};
