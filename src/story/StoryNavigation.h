#pragma once

#include <QObject>

class BottomBar;
class RewardOffers;
class StoryPage;
class StoryProgress;

// Moving between the pack's stories: the bottom bar with Previous and Next
// comes up as the player nears the end of the page, and each move starts the
// chosen story at its top.
class StoryNavigation : public QObject
{
    Q_OBJECT
public:
    StoryNavigation(BottomBar &bar, StoryPage &page, StoryProgress &progress, RewardOffers &offers, QObject *parent);

    // The bar comes up once the page's end is within three of its buttons'
    // heights, measured as the screen loads.
    void measureButtons();
    void scrollViewDidScroll();
    void nextButtonPressed();
    void previousButtonPressed();

Q_SIGNALS:
    void leavingStory();
    // Another story is to be laid out.
    void storyChanged();

private:
    void leaveStory();

    BottomBar &bar;
    StoryPage &page;
    StoryProgress &progress;
    RewardOffers &offers;
    int buttonHeight = 0;
};
