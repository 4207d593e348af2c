#include "SignInView.h"

#include "InitialsAvatar.h"
#include "LeaderboardClient.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int sheetWidth = 400;
// Display names are shown on one line of the title screen.
constexpr int maximumNameLength = 24;

} // namespace

SignInView::SignInView(LeaderboardClient &client)
    : SheetOverlay(Placement::Form, sheetWidth)
    , client(client)
{
    setObjectName(QStringLiteral("signInView"));
    setStyleSheet(sheetStyle()
                  + QStringLiteral("#signInTitle { font-weight: bold; font-size: 17px; }"
                                   "QLineEdit { background: #fffdf8; border: 1px solid #d8ccb4; border-radius: 6px;"
                                   "  padding: 6px 8px; font-size: 16px; color: #2b2b2b; }"
                                   "QCheckBox { color: #3a3a3a; font-size: 15px; }"
                                   "#signInProblem { color: #b3472f; }"));

    QFrame *group = fillCardWithGroup();

    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(16, 14, 16, 0);
    column->setSpacing(10);

    auto *title = new QLabel(tr("Sign in to GameCenter"), group);
    title->setObjectName(QStringLiteral("signInTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *explanation = new QLabel(tr("Your scores and achievements are kept under this name."), group);
    explanation->setProperty("quiet", true);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignCenter);
    column->addWidget(explanation);

    auto *identity = new QHBoxLayout;
    identity->setSpacing(12);
    avatar = new QLabel(group);
    avatar->setObjectName(QStringLiteral("signInAvatar"));
    avatar->setFixedSize(avatarSide, avatarSide);
    identity->addWidget(avatar);
    auto *fields = new QVBoxLayout;
    nameField = new QLineEdit(group);
    nameField->setObjectName(QStringLiteral("signInName"));
    nameField->setPlaceholderText(tr("Display name"));
    nameField->setMaxLength(maximumNameLength);
    fields->addWidget(nameField);
    underageBox = new QCheckBox(tr("I am under age"), group);
    underageBox->setObjectName(QStringLiteral("signInUnderage"));
    fields->addWidget(underageBox);
    identity->addLayout(fields, 1);
    column->addLayout(identity);

    problem = new QLabel(group);
    problem->setObjectName(QStringLiteral("signInProblem"));
    problem->setProperty("quiet", true);
    problem->setWordWrap(true);
    problem->hide();
    column->addWidget(problem);

    auto *buttons = new QHBoxLayout;
    auto *notNow = new QPushButton(tr("Not Now"), group);
    notNow->setObjectName(QStringLiteral("signInNotNow"));
    notNow->setProperty("role", QStringLiteral("cancel"));
    signInButton = new QPushButton(tr("Sign In"), group);
    signInButton->setObjectName(QStringLiteral("signInButton"));
    signInButton->setProperty("role", QStringLiteral("primary"));
    signInButton->setDefault(true);
    buttons->addWidget(notNow);
    buttons->addWidget(signInButton);
    column->addLayout(buttons);

    setFocusProxy(nameField);
    connect(nameField, &QLineEdit::textChanged, this, &SignInView::nameEdited);
    connect(nameField, &QLineEdit::returnPressed, this, &SignInView::signIn);
    connect(signInButton, &QPushButton::clicked, this, &SignInView::signIn);
    connect(notNow, &QPushButton::clicked, this, &SignInView::cancel);
    nameEdited(QString());
}

void SignInView::nameEdited(const QString &name)
{
    const QString trimmed = name.trimmed();
    signInButton->setEnabled(!trimmed.isEmpty());
    const qreal ratio = devicePixelRatioF();
    QPixmap badge = QPixmap::fromImage(InitialsAvatar::render(trimmed.isEmpty() ? QStringLiteral("?") : trimmed,
                                                              qRound(avatarSide * ratio)));
    badge.setDevicePixelRatio(ratio);
    avatar->setPixmap(badge);
}

void SignInView::signIn()
{
    const QString name = nameField->text().trimmed();
    if (name.isEmpty())
        return;
    // The client tells its delegate why a sign-in failed; the form stays
    // so the player can try again or turn it down.
    if (!client.signIn(name, underageBox->isChecked())) {
        problem->setText(tr("The sign-in did not go through. Try again, or choose Not Now."));
        problem->show();
        return;
    }
    dismissSheet();
}

void SignInView::cancel()
{
    client.declineSignIn();
    dismissSheet();
}
