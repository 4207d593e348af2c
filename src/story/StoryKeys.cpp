#include "StoryKeys.h"

#include "BarButton.h"
#include "BlankField.h"
#include "BottomBar.h"
#include "KeyboardFocus.h"
#include "SolveView.h"
#include "StoryPage.h"
#include "StoryTopBar.h"

StoryKeys::StoryKeys(StoryTopBar &topBar, BottomBar &bottomBar, StoryPage &page, SolveView &solveView)
    : page(page)
    , solveView(solveView)
{
    storyKeys.add(bottomBar.nextButton(), nextKey);
    storyKeys.add(bottomBar.previousButton(), previousKey);
    storyKeys.add(topBar.solveButton(), helpKey);
    storyKeys.add(topBar.levelSelectButton(), levelSelectKey);
    storyKeys.add(topBar.askButton(), askKey);
    solveKeys.add(solveView.closeButton(), QKeySequence(Qt::Key_Escape));
}

StoryKeys::Press StoryKeys::press(QKeyEvent *event, bool blankHasFocus) const
{
    // The solve view is a page of its own over the story.
    if (solveView.isVisible())
        return solveKeys.press(event) ? Press::Taken : Press::ForTheScreen;
    if (storyKeys.press(event))
        return Press::Taken;
    if (blankHasFocus)
        return Press::ForTheBlank;
    return page.scrollWithKey(event) ? Press::Taken : Press::ForTheScreen;
}

void StoryKeys::moveFocus(QWidget *focus, bool next) const
{
    if (solveView.isVisible()) {
        KeyboardFocus::moveWithin(&solveView, next);
        return;
    }
    QList<QWidget *> open;
    for (BlankField *field : page.blankFields()) {
        if (field->isEnabled())
            open.append(field);
    }
    KeyboardFocus::moveAmong(open, focus, next);
}
