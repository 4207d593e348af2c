#pragma once

#include "ButtonKeys.h"

#include <QKeySequence>

class BottomBar;
class QKeyEvent;
class QWidget;
class SolveView;
class StoryPage;
class StoryTopBar;

// The story screen's keyboard: a key for each of its buttons, the arrows to
// scroll the page, and Tab round the open blanks in reading order, or round
// the solve view while it shows.
class StoryKeys
{
public:
    // Next, Previous, Help, Level Select and Ask Friends; Escape closes the
    // solve view.
    static inline const QKeySequence nextKey{Qt::ALT | Qt::Key_Right};
    static inline const QKeySequence previousKey{Qt::ALT | Qt::Key_Left};
    static inline const QKeySequence helpKey{Qt::Key_F1};
    static inline const QKeySequence levelSelectKey{Qt::ALT | Qt::Key_Up};
    static inline const QKeySequence askKey{Qt::ALT | Qt::Key_A};

    StoryKeys(StoryTopBar &topBar, BottomBar &bottomBar, StoryPage &page, SolveView &solveView);

    enum class Press { Taken, ForTheBlank, ForTheScreen };
    // blankHasFocus: the blank being answered has the keys, and keeps those
    // that are no shortcut.
    Press press(QKeyEvent *event, bool blankHasFocus) const;
    void moveFocus(QWidget *focus, bool next) const;

private:
    StoryPage &page;
    SolveView &solveView;
    ButtonKeys storyKeys;
    ButtonKeys solveKeys;
};
