#include "AlertView.h"

#include "KeyboardFocus.h"
#include "ScreenWindow.h"
#include "UiLog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window whose screens the alert is about: its context's, when that is
// a screen on show, else the key window.
ScreenWindow *windowFor(QObject *context)
{
    if (auto *screen = qobject_cast<Screen *>(context); screen && screen->screenWindow())
        return screen->screenWindow();
    return ScreenWindow::keyWindow();
}

// Messages are written with carriage returns, which a label does not break
// on, and may carry private-use pictures that the phone's emoji font drew
// (a star, a book, an arrow down); desktop fonts have no glyph there, so
// each is shown as the nearest ordinary symbol.
QString displayText(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QChar(0xE335), QChar(0x2605))
        .replace(QChar(0xE148), QChar(0x270E))
        .replace(QChar(0xE22F), QChar(0x2B07))
        .trimmed();
}
} // namespace

AlertView::AlertView(const QString &title, const QString &message, QObject *context)
    : titleText(title)
    , messageText(message)
    , context(context)
    , hasContext(context != nullptr)
{
    setObjectName(QStringLiteral("alertView"));
    setFocusPolicy(Qt::StrongFocus);
}

int AlertView::addButton(const QString &title, Handler onChosen)
{
    titles.append(title);
    handlers.append(std::move(onChosen));
    return int(titles.size()) - 1;
}

int AlertView::addCancelButton(const QString &title, Handler onChosen)
{
    cancelIndex = addButton(title, std::move(onChosen));
    return cancelIndex;
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    return titles.value(index);
}

AlertView *AlertView::show(std::unique_ptr<AlertView> alert)
{
    ScreenWindow *window = windowFor(alert->context);
    if (!window) {
        qCWarning(lcUi) << "An alert was shown with no game window open, so nobody saw it:" << alert->titleText;
        return nullptr;
    }
    AlertView *shown = alert.get();
    window->overlays().present(std::move(alert));
    return shown;
}

AlertView *AlertView::showNotice(const QString &title, const QString &message, const QString &buttonTitle,
                                 QObject *context)
{
    auto alert = std::make_unique<AlertView>(title, message, context);
    alert->addCancelButton(buttonTitle);
    return show(std::move(alert));
}

void AlertView::showEvent(QShowEvent *event)
{
    if (!card)
        buildCard();
    centreCard();
    QWidget::showEvent(event);
}

void AlertView::resizeEvent(QResizeEvent *event)
{
    centreCard();
    QWidget::resizeEvent(event);
}

void AlertView::centreCard()
{
    if (card)
        card->move((width() - card->width()) / 2, (height() - card->height()) / 2);
}

void AlertView::buildCard()
{
    card = new QFrame(this);
    card->setObjectName(QStringLiteral("alertCard"));
    card->setStyleSheet(QStringLiteral(
        "#alertCard { background: #f7f3ea; border-radius: 12px; }"
        "#alertTitle { color: #2b2b2b; font-weight: bold; font-size: 17px; }"
        "#alertMessage { color: #3a3a3a; font-size: 13px; }"
        "QPushButton { border: none; border-top: 1px solid #d8d0c0; color: #1f6fb2;"
        "  font-size: 17px; min-height: 44px; background: transparent; }"
        "QPushButton:pressed { background: #e9e2d3; }"
        "QPushButton:focus { background: #e3ebf3; }"
        "QPushButton[cancel=\"true\"] { font-weight: bold; }"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 18, 0, 0);
    layout->setSpacing(6);

    for (const auto &[name, text] : {std::pair{QStringLiteral("alertTitle"), titleText},
                                     std::pair{QStringLiteral("alertMessage"), messageText}}) {
        if (text.trimmed().isEmpty())
            continue;
        auto *label = new QLabel(displayText(text), card);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(label);
    }
    layout->addSpacing(12);

    // Two buttons sit side by side, cancel first; more are stacked.
    QBoxLayout *buttons = titles.size() == 2 ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                             : static_cast<QBoxLayout *>(new QVBoxLayout);
    buttons->setSpacing(0);
    QList<int> order;
    for (int i = 0; i < titles.size(); ++i)
        order.append(i);
    if (titles.size() == 2 && cancelIndex == 1)
        std::swap(order[0], order[1]);
    for (int index : std::as_const(order)) {
        auto *button = new QPushButton(titles.at(index), card);
        button->setProperty("cancel", index == cancelIndex);
        // Tab goes from button to button; a click leaves the focus where
        // it was.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, index] { dismissWithClickedButtonIndex(index); });
        buttons->addWidget(button);
        // The alert's focus is its default button's, so Return presses it.
        if (index == defaultButtonIndex())
            setFocusProxy(button);
    }
    layout->addLayout(buttons);

    // The card's style sheet sets the message's font, so it is polished
    // before its wrapped text is measured.
    const int width = qMin(270, qMax(200, this->width() - 40));
    card->ensurePolished();
    card->setFixedSize(width, card->heightForWidth(width));
    card->show();
}

void AlertView::dismissWithClickedButtonIndex(int index)
{
    if (dismissed)
        return;
    dismissed = true;
    const Handler onChosen = handlers.value(index);
    // A handler whose context has gone would reach into a deleted screen.
    if (onChosen && (!hasContext || context))
        onChosen();
    // Only a shown alert belongs to the window; one never shown is its
    // maker's to delete.
    if (auto *layer = qobject_cast<OverlayLayer *>(parentWidget()))
        layer->dismiss(this);
}

int AlertView::defaultButtonIndex() const
{
    for (int i = 0; i < titles.size(); ++i) {
        if (i != cancelIndex)
            return i;
    }
    return cancelIndex;
}

void AlertView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!KeyboardFocus::pressFocusedButton(this) && defaultButtonIndex() != noButton)
            dismissWithClickedButtonIndex(defaultButtonIndex());
        return;
    case Qt::Key_Escape:
        if (cancelIndex != noButton)
            dismissWithClickedButtonIndex(cancelIndex);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}
