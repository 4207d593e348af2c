#pragma once

#include "SheetOverlay.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFrame;
class QVBoxLayout;

// A choice that slides up from the bottom of the game's window: a title over
// a column of buttons, the cancel button apart below them. Buttons are
// numbered the phone's way: the destructive one (when there is one) first,
// then the others in order, the cancel button last. Escape, or a click on
// the dimmed screen beside it, chooses the cancel button.
class ActionSheet : public SheetOverlay
{
    Q_OBJECT
public:
    static constexpr int noButton = -1;
    // Told the index of the button chosen, cancelling included.
    using ChoiceHandler = std::function<void(int buttonIndex)>;

    // onChosen runs only while context, when given, lives.
    ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                const QStringList &otherButtonTitles, QObject *context = nullptr, ChoiceHandler onChosen = {});

    QString title() const { return titleText; }
    int numberOfButtons() const { return int(titles.size()); }
    QString buttonTitleAtIndex(int index) const { return titles.value(index); }
    int cancelButtonIndex() const { return cancelIndex; }
    int destructiveButtonIndex() const { return destructiveIndex; }

    // Something to show above the buttons, under the title (a picture, a
    // caption); the sheet takes it.
    void setHeaderView(QWidget *view);

    // Slides the sheet up from the bottom of view's window, after any
    // overlay already there; the window owns it from then on.
    static ActionSheet *showInView(std::unique_ptr<ActionSheet> sheet, QWidget *view);
    // The same, opening beside rect (in view's coordinates) on a window as
    // wide as a tablet's.
    static ActionSheet *showFromRect(std::unique_ptr<ActionSheet> sheet, const QRect &rect, QWidget *view,
                                     bool animated);
    // As if the player had chosen button index.
    void dismissWithClickedButtonIndex(int index);

protected:
    void cancel() override;

private:
    QString titleText;
    QStringList titles;
    int cancelIndex = noButton;
    int destructiveIndex = noButton;
    QPointer<QObject> context;
    bool hasContext;
    ChoiceHandler onChosen;
    QVBoxLayout *groupLayout = nullptr;
    int headerPosition = 0;
    bool dismissed = false;
};
