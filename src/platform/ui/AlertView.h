#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;

// An alert inside the game's window: a card over the dimmed screen with a
// title, a message and buttons. It never blocks: each button runs what its
// maker gave it, and the alert goes away by itself. Until it is shown it
// belongs to whoever made it; once shown, to the window.
class AlertView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int noButton = -1;
    using Handler = std::function<void()>;

    // context is what the alert speaks for: it is shown in that screen's
    // window (the key window when context is no screen on show), and its
    // buttons' handlers run only while context lives.
    AlertView(const QString &title, const QString &message, QObject *context = nullptr);

    // Buttons are numbered in the order they are added; each returns its
    // index. The cancel button is the one Escape chooses.
    int addButton(const QString &title, Handler onChosen = {});
    int addCancelButton(const QString &title, Handler onChosen = {});
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex; }
    QString title() const { return titleText; }
    QString message() const { return messageText; }

    // Shows the alert above every screen of its context's window (the key
    // window when the delegate is no screen), after any alert already there.
    // The window owns it from then on. Without a window it is dropped, with
    // a log line, and null is returned.
    static AlertView *show(std::unique_ptr<AlertView> alert);
    // Shows an alert whose one button, its cancel button, only closes it.
    static AlertView *showNotice(const QString &title, const QString &message, const QString &buttonTitle,
                                 QObject *context = nullptr);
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
    QList<Handler> handlers;
    int cancelIndex = noButton;
    QPointer<QObject> context;
    bool hasContext = false;
    QFrame *card = nullptr;
    bool dismissed = false;
};
