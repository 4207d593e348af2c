#include "StoryNavigation.h"

#include "BarButton.h"
#include "BottomBar.h"
#include "RewardOffers.h"
#include "StoryPage.h"
#include "StoryProgress.h"

StoryNavigation::StoryNavigation(BottomBar &bar, StoryPage &page, StoryProgress &progress, RewardOffers &offers,
                                 QObject *parent)
    : QObject(parent)
    , bar(bar)
    , page(page)
    , progress(progress)
    , offers(offers)
{
    connect(bar.nextButton(), &QPushButton::clicked, this, &StoryNavigation::nextButtonPressed);
    connect(bar.previousButton(), &QPushButton::clicked, this, &StoryNavigation::previousButtonPressed);
    connect(&page, &ScrollView::didScroll, this, &StoryNavigation::scrollViewDidScroll);
}

void StoryNavigation::measureButtons()
{
    buttonHeight = bar.nextButton()->height();
}

void StoryNavigation::scrollViewDidScroll()
{
    const qreal bottom = page.contentOffset().y() + page.height();
    if (bottom >= page.contentSize().height() - 3 * buttonHeight)
        bar.fadeIn();
    else
        bar.fadeOut();
}

// The page goes back to its top for the story coming next.
void StoryNavigation::leaveStory()
{
    bar.setAlpha(0, false);
    Q_EMIT leavingStory();
    page.setContentOffset(QPointF(0, 0), false);
}

void StoryNavigation::nextButtonPressed()
{
    offers.nextPressed();
    leaveStory();
    if (progress.moveToNextStory())
        Q_EMIT storyChanged();
    bar.previousButton()->setEnabled(true);
    bar.nextButton()->setEnabled(progress.hasNextStory());
}

void StoryNavigation::previousButtonPressed()
{
    leaveStory();
    if (progress.moveToPreviousStory())
        Q_EMIT storyChanged();
    bar.previousButton()->setEnabled(!progress.isFirstStory());
    bar.nextButton()->setEnabled(true);
}
