#include "ComposeViewController.h"

#include "Screen.h"
#include "SharingLog.h"
#include "UrlOpener.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Room for a few lines of text beside the picture on a phone, no wider than
// reads well on a tablet.
constexpr int sheetWidth = 460;
constexpr int pictureSide = 72;

QPushButton *headerButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

bool ComposeViewController::isAvailableForServiceType(SocialService service)
{
    return UrlOpener::canOpenURL(sharePageURL(service, QString(), QUrl()));
}

ComposeViewController::ComposeViewController(SocialService service)
    : SheetOverlay(Placement::Form, sheetWidth)
    , service(service)
{
    setObjectName(QStringLiteral("composeSheet"));
    setStyleSheet(sheetStyle()
                  + QStringLiteral("#composeServiceName { font-weight: bold; font-size: 17px; }"
                                   "QPlainTextEdit { background: transparent; border: none; color: #3A3633;"
                                   "  font-size: 15px; }"
                                   "#composePicture { background: #F4EBD6; border-radius: 6px; }"));

    QFrame *group = fillCardWithGroup();

    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    QPushButton *cancelButton = headerButton(tr("Cancel"), QStringLiteral("composeCancel"), group);
    auto *name = new QLabel(serviceName(service), group);
    name->setObjectName(QStringLiteral("composeServiceName"));
    name->setAlignment(Qt::AlignCenter);
    QPushButton *postButton = headerButton(tr("Post"), QStringLiteral("composePost"), group);
    postButton->setProperty("role", QStringLiteral("primary"));
    header->addWidget(cancelButton);
    header->addWidget(name, 1);
    header->addWidget(postButton);
    column->addLayout(header);

    auto *rule = new QFrame(group);
    rule->setProperty("rule", true);
    column->addWidget(rule);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    body->setSpacing(8);
    textView = new QPlainTextEdit(group);
    textView->setAccessibleName(tr("Your post"));
    textView->setObjectName(QStringLiteral("composeText"));
    textView->setMinimumHeight(110);
    textView->setTabChangesFocus(true);
    body->addWidget(textView, 1);
    pictureLabel = new QLabel(group);
    pictureLabel->setAccessibleName(tr("The picture to share"));
    pictureLabel->setObjectName(QStringLiteral("composePicture"));
    pictureLabel->setFixedSize(pictureSide, pictureSide);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->hide();
    body->addWidget(pictureLabel, 0, Qt::AlignTop);
    column->addLayout(body);

    linkLabel = new QLabel(group);
    linkLabel->setObjectName(QStringLiteral("composeLink"));
    linkLabel->setProperty("quiet", true);
    linkLabel->setContentsMargins(16, 4, 16, 0);
    linkLabel->hide();
    column->addWidget(linkLabel);

    // Typing goes straight into the post.
    setFocusProxy(textView);
    connect(cancelButton, &QPushButton::clicked, this, &ComposeViewController::cancel);
    connect(postButton, &QPushButton::clicked, this, &ComposeViewController::post);
}

bool ComposeViewController::setInitialText(const QString &text)
{
    if (presented)
        return false;
    textView->setPlainText(text);
    return true;
}

bool ComposeViewController::addURL(const QUrl &url)
{
    if (presented || !link.isEmpty() || !UrlOpener::isWebAddress(url))
        return false;
    link = url;
    // The sheet names the site; the whole address goes with the post.
    linkLabel->setText(url.host());
    linkLabel->setToolTip(url.toDisplayString());
    linkLabel->show();
    return true;
}

bool ComposeViewController::addImage(const QImage &image)
{
    if (presented || image.isNull() || !pictureLabel->pixmap().isNull())
        return false;
    pictureLabel->setPixmap(QPixmap::fromImage(image).scaled(QSize(pictureSide, pictureSide) - QSize(8, 8),
                                                             Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pictureLabel->show();
    return true;
}

void ComposeViewController::setCompletionHandler(CompletionHandler handler)
{
    completion = std::move(handler);
}

ComposeViewController *ComposeViewController::present(std::unique_ptr<ComposeViewController> sheet, Screen &from,
                                                       bool animated)
{
    sheet->presented = true;
    return static_cast<ComposeViewController *>(SheetOverlay::present(std::move(sheet), &from, animated));
}

QString ComposeViewController::text() const
{
    return textView->toPlainText();
}

void ComposeViewController::post()
{
    if (UrlOpener::openURL(sharePageURL(service, text(), link))) {
        finish(Result::Done);
        return;
    }
    qCWarning(lcSharing) << "The post to" << serviceName(service)
                         << "did not go out: no browser would open the service's page";
    finish(Result::Cancelled);
}

void ComposeViewController::cancel()
{
    finish(Result::Cancelled);
}

void ComposeViewController::finish(Result result)
{
    if (finished)
        return;
    finished = true;
    dismissSheet();
    if (completion)
        completion(result);
}
