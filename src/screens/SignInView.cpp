#include "SignInView.h"

#include "InitialsAvatar.h"
#include "LeaderboardClient.h"
#include "PlayerPhoto.h"
#include "RoundPicture.h"
#include "ScreensLog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QImageReader>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr int signInSheetWidth = 400;
// Display names are shown on one line of the title screen.
constexpr int maximumNameLength = 24;
// A join code is six characters; room for the dashes and spaces people type.
constexpr int maximumGroupCodeLength = 16;

// Every picture format this machine reads, in either case of extension.
QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString extension = QString::fromLatin1(format);
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    }
    return QObject::tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

SignInView::SignInView(LeaderboardClient &client)
    : SheetOverlay(Placement::Form, signInSheetWidth)
    , client(client)
{
    setObjectName(QStringLiteral("signInView"));
    setStyleSheet(sheetStyle()
                  + QStringLiteral("#signInTitle { font-weight: bold; font-size: 17px; }"
                                   "QLineEdit { background: #fffdf8; border: 1px solid #d8ccb4; border-radius: 6px;"
                                   "  padding: 6px 8px; font-size: 16px; color: #2b2b2b; }"
                                   "QCheckBox { color: #3a3a3a; font-size: 15px; }"
                                   "QPushButton[role=\"link\"] { border: none; background: transparent;"
                                   "  color: #3f6fb5; font-size: 14px; padding: 2px 0; text-align: left; }"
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
    avatar->setAccessibleName(tr("Your picture"));
    avatar->setObjectName(QStringLiteral("signInAvatar"));
    avatar->setFixedSize(avatarSide, avatarSide);
    identity->addWidget(avatar);
    auto *fields = new QVBoxLayout;
    nameField = new QLineEdit(group);
    nameField->setAccessibleName(tr("Your name"));
    nameField->setObjectName(QStringLiteral("signInName"));
    nameField->setPlaceholderText(tr("Display name"));
    nameField->setMaxLength(maximumNameLength);
    fields->addWidget(nameField);
    groupField = new QLineEdit(group);
    groupField->setAccessibleName(tr("Group code"));
    groupField->setObjectName(QStringLiteral("signInGroupCode"));
    // Short enough to stay whole in the phone's field.
    groupField->setPlaceholderText(tr("Group code, if any"));
    groupField->setAccessibleDescription(tr("Optional: the code of your family's or class's group"));
    groupField->setMaxLength(maximumGroupCodeLength);
    fields->addWidget(groupField);
    underageBox = new QCheckBox(tr("I am under age"), group);
    underageBox->setObjectName(QStringLiteral("signInUnderage"));
    fields->addWidget(underageBox);
    auto *photoChoice = new QHBoxLayout;
    auto *choosePhotoButton = new QPushButton(tr("Choose Photo…"), group);
    choosePhotoButton->setObjectName(QStringLiteral("signInChoosePhoto"));
    useInitialsButton = new QPushButton(tr("Use Initials"), group);
    useInitialsButton->setObjectName(QStringLiteral("signInUseInitials"));
    useInitialsButton->hide();
    for (QPushButton *button : {choosePhotoButton, useInitialsButton}) {
        button->setProperty("role", QStringLiteral("link"));
        button->setCursor(Qt::PointingHandCursor);
        photoChoice->addWidget(button);
    }
    photoChoice->addStretch();
    identity->addLayout(fields, 1);
    column->addLayout(identity);
    column->addLayout(photoChoice);

    problem = new QLabel(group);
    problem->setObjectName(QStringLiteral("signInProblem"));
    problem->setProperty("quiet", true);
    problem->setWordWrap(true);
    problem->hide();
    column->addWidget(problem);

    auto *buttons = new QHBoxLayout;
    auto *notNowButton = new QPushButton(tr("Not Now"), group);
    notNowButton->setObjectName(QStringLiteral("signInNotNow"));
    notNowButton->setProperty("role", QStringLiteral("cancel"));
    signInButton = new QPushButton(tr("Sign In"), group);
    signInButton->setObjectName(QStringLiteral("signInButton"));
    signInButton->setProperty("role", QStringLiteral("primary"));
    signInButton->setDefault(true);
    buttons->addWidget(notNowButton);
    buttons->addWidget(signInButton);
    column->addLayout(buttons);

    setFocusProxy(nameField);
    connect(nameField, &QLineEdit::textChanged, this, [this](const QString &name) {
        signInButton->setEnabled(!waiting && !name.trimmed().isEmpty());
        showAvatar();
    });
    connect(nameField, &QLineEdit::returnPressed, this, &SignInView::signIn);
    connect(groupField, &QLineEdit::returnPressed, this, &SignInView::signIn);
    connect(choosePhotoButton, &QPushButton::clicked, this, &SignInView::choosePhoto);
    connect(useInitialsButton, &QPushButton::clicked, this, &SignInView::useInitials);
    connect(signInButton, &QPushButton::clicked, this, &SignInView::signIn);
    connect(notNowButton, &QPushButton::clicked, this, &SignInView::cancel);
    signInButton->setEnabled(false);
    showAvatar();
}

void SignInView::showAvatar()
{
    if (!photo.isNull()) {
        showRoundPicture(avatar, photo);
        return;
    }
    const QString name = nameField->text().trimmed();
    const qreal ratio = devicePixelRatioF();
    QPixmap badge = QPixmap::fromImage(
        InitialsAvatar::render(name.isEmpty() ? QStringLiteral("?") : name, qRound(avatarSide * ratio)));
    badge.setDevicePixelRatio(ratio);
    avatar->setPixmap(badge);
}

void SignInView::choosePhoto()
{
    // A window of its own, as a desktop's file chooser is; the form waits
    // under it and changes only when a picture is chosen.
    auto *chooser = new QFileDialog(window(), tr("Choose a Photo"),
                                    QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                    pictureFilter());
    chooser->setObjectName(QStringLiteral("photoChooser"));
    chooser->setFileMode(QFileDialog::ExistingFile);
    chooser->setOption(QFileDialog::HideNameFilterDetails);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QFileDialog::fileSelected, this, &SignInView::photoChosen);
    // Back to the name, so that Return signs in whatever the chooser did.
    connect(chooser, &QDialog::finished, nameField, [this] { nameField->setFocus(); });
    chooser->open();
}

void SignInView::photoChosen(const QString &path)
{
    QString why;
    const QImage picture = PlayerPhoto::read(path, &why);
    if (picture.isNull()) {
        qCWarning(lcScreens, "The photo %s was not used: %s", qUtf8Printable(path), qUtf8Printable(why));
        showProblem(why);
        return;
    }
    problem->hide();
    // Four times the badge: sharp on the form and on the title screen alike,
    // and a camera's full picture is not carried around.
    photo = PlayerPhoto::squared(picture, avatarSide * 4);
    useInitialsButton->show();
    showAvatar();
}

void SignInView::useInitials()
{
    photo = QImage();
    useInitialsButton->hide();
    showAvatar();
}

void SignInView::showProblem(const QString &text)
{
    problem->setText(text);
    problem->show();
}

void SignInView::signIn()
{
    const QString name = nameField->text().trimmed();
    if (name.isEmpty() || waiting)
        return;
    setWaiting(true);
    problem->hide();
    client.signIn(name, underageBox->isChecked(), photo, groupField->text().trimmed(),
                  [form = QPointer<SignInView>(this)](const std::optional<LeaderboardError> &error) {
                      if (form)
                          form->signInAnswered(error);
                  });
}

void SignInView::signInAnswered(const std::optional<LeaderboardError> &error)
{
    setWaiting(false);
    if (!error) {
        dismissSheet();
        return;
    }
    // The form stays so the player can change what the service refused, try
    // again, or turn it down. A refusal is told in the service's own words.
    qCInfo(lcScreens, "The sign-in form shows why the sign-in did not go through");
    showProblem(error->domain == LeaderboardError::unavailableDomain()
                    ? error->message
                    : tr("The sign-in did not go through: %1").arg(error->domain));
    nameField->setFocus();
}

void SignInView::setWaiting(bool isWaiting)
{
    waiting = isWaiting;
    signInButton->setText(waiting ? tr("Signing In…") : tr("Sign In"));
    signInButton->setEnabled(!waiting && !nameField->text().trimmed().isEmpty());
    // The text fields only stop taking edits: disabled, the one with the
    // focus would hand it to the next button, and the Return that signed in
    // would go on to press that button too.
    for (QLineEdit *field : {nameField, groupField})
        field->setReadOnly(waiting);
    underageBox->setEnabled(!waiting);
}

void SignInView::cancel()
{
    client.declineSignIn();
    dismissSheet();
}
