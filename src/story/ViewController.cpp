#include "ViewController.h"

#include "BalanceButton.h"
#include "Button.h"
#include "CoinBalance.h"
#include "DelayedCalls.h"
#include "DeviceProfile.h"
#include "GameFonts.h"
#include "LeaderboardClient.h"
#include "MyTextView.h"
#include "NotificationCenter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>

namespace {

const QString layoutCall = QStringLiteral("createTextView");
const int promptHeight = 18;
const int topBarHeight = 44;
const int bottomBarHeight = 60;

// Four line breaks before the story and eight after it, each pair split by
// a space, so the page opens and closes with some air.
QString framedStoryText(const QString &story)
{
    return QStringLiteral("\r \r \r \r") + story + QStringLiteral("\r \r \r \r \r \r \r \r");
}

Button *makeBarButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setObjectName(name);
    button->setText(title);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setFont(font);
    return button;
}

} // namespace

ViewController::ViewController(SettingsStore &store, const Bundle &bundle, LeaderboardClient &leaderboard,
                               const DeviceProfile &device, QWidget *parent)
    : Screen(parent)
    , store(store)
    , bundle(bundle)
    , leaderboard(leaderboard)
    , device(device)
    , delayedCalls(new DelayedCalls(this))
{
    setObjectName(QStringLiteral("storyScreen"));
    buildView();
}

// The screen's layout: a prompt line and a top bar, the scrolling page, the
// bottom bar over the page's lower edge, and the solve view, hidden.
void ViewController::buildView()
{
    const QSize screen = device.screenSize();
    setFixedSize(screen);
    setStyleSheet(QStringLiteral("#storyScreen { background: #f6f1e6; }"
                                 "#topBar, #bottomView { background: #efe7d6; }"
                                 "#topBar { border-bottom: 1px solid #d8ccb4; }"
                                 "#bottomView { border-top: 1px solid #d8ccb4; }"
                                 "#navigationPrompt { color: #7a7264; font-size: 11px; }"
                                 "#topView { background: #f6f1e6; }"));

    navigationPrompt = new QLabel(this);
    navigationPrompt->setObjectName(QStringLiteral("navigationPrompt"));
    navigationPrompt->setAlignment(Qt::AlignCenter);
    navigationPrompt->setGeometry(0, 0, screen.width(), promptHeight);

    auto *topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setAttribute(Qt::WA_StyledBackground);
    topBar->setGeometry(0, promptHeight, screen.width(), topBarHeight);
    const int third = screen.width() / 3;
    levelSelectButton = makeBarButton(tr("Level Select"), QStringLiteral("levelSelectButton"), topBar);
    levelSelectButton->setGeometry(0, 0, third, topBarHeight);
    connect(levelSelectButton, &QPushButton::clicked, this, &ViewController::presentLevelSelect);
    askButton = makeBarButton(tr("Ask Friends"), QStringLiteral("askButton"), topBar);
    askButton->setGeometry(third, 0, third, topBarHeight);
    solveButton = makeBarButton(tr("Help"), QStringLiteral("solveButton"), topBar);
    solveButton->setGeometry(third, 0, third, topBarHeight);
    moneyLabel = new BalanceButton(bundle, device.isPad(), topBar);
    moneyLabel->setObjectName(QStringLiteral("moneyLabel"));
    moneyLabel->setGeometry(screen.width() - third, 0, third, topBarHeight);

    const int pageTop = promptHeight + topBarHeight;
    scrollView = new QScrollArea(this);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    scrollView->setGeometry(0, pageTop, screen.width(), screen.height() - pageTop);
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setWidgetResizable(false);
    scrollView->setStyleSheet(QStringLiteral("QScrollArea, #scrollContent { background: transparent; }"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrollContent"));
    textView = new MyTextView(content);
    textView->setObjectName(QStringLiteral("textView"));
    textView->setStyleSheet(QStringLiteral("background: transparent;"));
    textView->move(0, 0);
    textView->setFixedWidth(screen.width());
    scrollView->setWidget(content);
    connect(scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, &ViewController::scrollViewDidScroll);

    bottomView = new QWidget(this);
    bottomView->setObjectName(QStringLiteral("bottomView"));
    bottomView->setAttribute(Qt::WA_StyledBackground);
    bottomView->setGeometry(0, screen.height() - bottomBarHeight, screen.width(), bottomBarHeight);
    auto *fadeEffect = new QGraphicsOpacityEffect(bottomView);
    bottomView->setGraphicsEffect(fadeEffect);
    bottomViewFade = new QPropertyAnimation(fadeEffect, "opacity", this);
    bottomViewFade->setDuration(fadeMilliseconds);
    prevButton = makeBarButton(tr("Previous"), QStringLiteral("prevButton"), bottomView);
    prevButton->setGeometry(8, (bottomBarHeight - 44) / 2, 120, 44);
    nextButton = makeBarButton(tr("Next"), QStringLiteral("nextButton"), bottomView);
    nextButton->setGeometry(screen.width() - 128, (bottomBarHeight - 44) / 2, 120, 44);

    topView = new QWidget(this);
    topView->setObjectName(QStringLiteral("topView"));
    topView->setAttribute(Qt::WA_StyledBackground);
    topView->setGeometry(0, pageTop, screen.width(), screen.height() - pageTop);
    moneyLabel2 = new BalanceButton(bundle, device.isPad(), topView);
    moneyLabel2->setObjectName(QStringLiteral("moneyLabel2"));
    moneyLabel2->setGeometry(screen.width() - third, 0, third, topBarHeight);
}

QWidget *ViewController::scrollContent() const
{
    return scrollView->widget();
}

void ViewController::viewDidLoad()
{
    NotificationCenter::defaultCenter().addObserver(this, CoinBalance::updateNotification,
                                                    [this](const Notification &) { updateMoney(); });

    solveButton->hide();
    askButton->show();
    setBottomViewAlpha(0, false);
    topView->hide();
    topView->lower();

    navigationPrompt->setText(leaderboard.checkAvailability() ? QStringLiteral("GameCenter Available")
                                                              : QStringLiteral("GameCenter Unavailable"));

    currentStoryCount = store.integerForKey(SettingsKeys::currentStoryCount);
    currentStoryPackVar = store.integerForKey(SettingsKeys::currentPack);
    if (const std::optional<StoryPack> pack = StoryPack::load(currentStoryPackVar, bundle)) {
        keyboardArray = *pack;
        totalStoriesCount = long(keyboardArray.count());
    }

    heightOfNextButton = float(nextButton->height());
    screenHeight = float(device.screenSize().height());

    variableTVFontSize = device.isPad() ? 30 : 18;
    variableTVFontSizeBold = variableTVFontSize;

    updateMoney();

    delayedCalls->perform(layoutCall, layoutDelayMilliseconds, [this] { createTextView(); });
}

void ViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    updateMoney();
}

// The pack list comes over this screen, which stays beneath it.
void ViewController::presentLevelSelect()
{
    presentScene(QStringLiteral("levelselect"), TransitionStyle::CrossDissolve, false);
}

void ViewController::updateMoney()
{
    BalanceButton::refresh({moneyLabel, moneyLabel2}, store, device.isPad());
}

void ViewController::createTextView()
{
    for (QWidget *container : {scrollContent(), topView}) {
        const auto fields = container->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        qDeleteAll(fields);
    }

    currentStoryText = keyboardArray.record(currentStoryCount).story();

    solveButton->hide();
    askButton->show();
    nextButton->setEnabled(false);
    if (currentStoryCount == 0)
        prevButton->setEnabled(false);

    QTextCharFormat storyAttributes;
    storyAttributes.setFont(GameFonts::storyFont(variableTVFontSize));
    storyAttributes.setForeground(QColor(0x55, 0x55, 0x55));
    basicAttributes = QTextCharFormat();
    basicAttributes.setFont(GameFonts::storyFont(variableTVFontSizeBold));
    basicAttributes.setForeground(Qt::black);

    textView->clear();
    QTextCursor cursor(textView->document());
    cursor.insertText(framedStoryText(currentStoryText), storyAttributes);
    QTextBlockFormat leftAligned;
    leftAligned.setAlignment(Qt::AlignLeft);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(leftAligned);

    textView->sizeToFit();
    scrollContent()->resize(textView->size());

    formatMarkdownCodeBlockWithAttributes(basicAttributes);
}

void ViewController::formatMarkdownCodeBlockWithAttributes(const QTextCharFormat &attributes)
{
    // The document's own text, line breaks as it keeps them, so that match
    // offsets are document positions.
    matchesArray = BlankFinder::findBlanks(textView->document()->toRawText());

    for (const BlankRange &match : std::as_const(matchesArray)) {
        QTextCursor cursor(textView->document());
        cursor.setPosition(int(match.location));
        cursor.setPosition(int(match.location + match.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(attributes);
    }

    tempTextFieldValueForAddingVariableToString = 0;
    blanksTextFieldTags = 0;
    correctAnswersInCurrentStory = 0;

    const StoryRecord record = keyboardArray.record(currentStoryCount);
    for (const BlankRange &match : std::as_const(matchesArray)) {
        ++blanksTextFieldTags;
        ++tempTextFieldValueForAddingVariableToString;
        const long blank = tempTextFieldValueForAddingVariableToString;

        QLineEdit *field = makeBlankField(frameOfTextRange(match), blanksTextFieldTags);

        hasItBeenAnsweredYet = store.boolForKey(SettingsKeys::progressKey(currentStoryPackVar, currentStoryCount, blank));
        if (hasItBeenAnsweredYet) {
            if (blank == matchesArray.size() && currentStoryCount < totalStoriesCount - 1)
                nextButton->setEnabled(true);
            field->setText(record.answer(blank));
            styleBlankField(field, true);
            field->setEnabled(false);
            ++correctAnswersInCurrentStory;
        }
    }

    if (scrollContent()->height() <= screenHeight)
        fadeIn();
}

QRect ViewController::frameOfTextRange(const BlankRange &range) const
{
    return textView->firstRectForRange(range.location, range.length).translated(textView->pos());
}

QLineEdit *ViewController::makeBlankField(const QRect &frame, int tag) const
{
    auto *field = new QLineEdit(scrollContent());
    field->setObjectName(QStringLiteral("blank%1").arg(tag));
    field->setProperty("tag", tag);
    field->setGeometry(frame);
    field->setFont(GameFonts::storyFont(variableTVFontSize));
    field->setPlaceholderText(QString());
    field->setClearButtonEnabled(false);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    styleBlankField(field, false);
    field->show();
    return field;
}

void ViewController::styleBlankField(QLineEdit *field, bool answered) const
{
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid #000000; padding: 0;"
                                        " color: #000000; }")
                             .arg(answered ? QStringLiteral("#00ff00") : QStringLiteral("#ff0000")));
}

// The bar's alpha is the value it is going to: a fade under way counts as
// done, so a scroll during a fade-in does not start it over.
void ViewController::setBottomViewAlpha(qreal alpha, bool animated)
{
    bottomViewFade->stop();
    auto *effect = static_cast<QGraphicsOpacityEffect *>(bottomView->graphicsEffect());
    if (animated) {
        bottomViewFade->setStartValue(effect->opacity());
        bottomViewFade->setEndValue(alpha);
        bottomViewFade->start();
    } else {
        effect->setOpacity(alpha);
    }
    bottomViewAlpha = alpha;
    // A bar that is not there to see cannot be tapped: taps reach the page.
    bottomView->setAttribute(Qt::WA_TransparentForMouseEvents, alpha < 0.01);
}

void ViewController::fadeIn()
{
    if (bottomViewAlpha == 1.0)
        return;
    setBottomViewAlpha(0, false);
    setBottomViewAlpha(1, true);
}

void ViewController::fadeOut()
{
    if (bottomViewAlpha == 0.0)
        return;
    setBottomViewAlpha(1, false);
    setBottomViewAlpha(0, true);
}

void ViewController::scrollViewDidScroll()
{
    const float bottom = float(scrollView->verticalScrollBar()->value() + scrollView->height());
    const float limit = float(scrollContent()->height()) - 3 * heightOfNextButton;
    if (bottom >= limit)
        fadeIn();
    else
        fadeOut();
}
