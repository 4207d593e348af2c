#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class AlertView;
class QFrame;

// Told which button of an alert the player chose. Screens tell buttons
// apart by their titles.
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView &alertView, int buttonIndex) = 0;
    virtual void alertViewDidDismissWithButtonIndex(AlertView &alertView, int buttonIndex)
    {
        Q_UNUSED(alertView);
        Q_UNUSED(buttonIndex);
    }
};

// An alert inside the game's window: a card over the dimmed screen with a
// title, a message and buttons. It never blocks: the choice reaches the
// delegate, and the alert goes away by itself. Until it is shown it belongs
// to whoever made it; once shown, to the window.
class AlertView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int noButton = -1;

    // delegate, when given, must also be a QObject (a screen); it is held
    // weakly. The cancel button, when given, is button 0.
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle = {}, const QStringList &otherButtonTitles = {});

    int addButtonWithTitle(const QString &title);
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex; }
    void setCancelButtonIndex(int index) { cancelIndex = index; }
    QString title() const { return titleText; }
    QString message() const { return messageText; }

    // Shows the alert above every screen of its delegate's window (the key
    // window when the delegate is no screen), after any alert already there.
    // The window owns it from then on. Without a window it is dropped, with
    // a log line, and null is returned.
    static AlertView *show(std::unique_ptr<AlertView> alert);
    // As if the player had chosen button index.
    void dismissWithClickedButtonIndex(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCard();
    void centreCard();
    int defaultButtonIndex() const;

    QString titleText;
    QString messageText;
    QStringList titles;
    int cancelIndex = noButton;
    AlertViewDelegate *delegate = nullptr;
    QPointer<QObject> delegateObject;
    QFrame *card = nullptr;
    bool dismissed = false;
};
