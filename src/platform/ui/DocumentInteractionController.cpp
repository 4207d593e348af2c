#include "DocumentInteractionController.h"

#include "ActionSheet.h"
#include "LogText.h"
#include "RegularFile.h"
#include "UiLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The file types another application takes, the URL scheme that application
// is registered for, and the annotation key of the caption it accepts.
struct Receiver
{
    QLatin1String uti;
    QLatin1String scheme;
    QLatin1String captionKey;
};
constexpr Receiver receivers[] = {
    {QLatin1String("com.instagram.exclusivegram"), QLatin1String("instagram"),
     QLatin1String("InstagramCaption")},
};

const Receiver *receiverFor(const QString &uti)
{
    const auto found = std::find_if(std::begin(receivers), std::end(receivers),
                                    [&uti](const Receiver &receiver) { return receiver.uti == uti; });
    return found == std::end(receivers) ? nullptr : found;
}

// The file's picture, read by its content: a hand-off file's name need not
// end in an image type. It lies in a folder other programs write to, so only
// a regular file of a picture's size is read; anything else shows no picture.
QPixmap pictureOf(const QUrl &fileUrl)
{
    constexpr qint64 largestPicture = 64 * 1024 * 1024;
    const RegularFile::Reading file = RegularFile::read(fileUrl.toLocalFile(), largestPicture);
    if (file.outcome == RegularFile::Outcome::Missing)
        return {};
    if (file.outcome != RegularFile::Outcome::Read) {
        qCWarning(lcUi, "The picture %s is not shown: %s", qUtf8Printable(fileUrl.toLocalFile()),
                  qUtf8Printable(file.problem));
        return {};
    }
    return QPixmap::fromImage(QImage::fromData(file.bytes));
}

// The picture and caption above the menu's buttons.
QWidget *preview(const QPixmap &picture, const QString &caption, int maximumPictureHeight)
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    if (!picture.isNull()) {
        auto *image = new QLabel(view);
        image->setObjectName(QStringLiteral("openInPicture"));
        image->setAlignment(Qt::AlignCenter);
        image->setPixmap(picture.scaled(QSize(maximumPictureHeight, maximumPictureHeight), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
        layout->addWidget(image);
    }
    if (!caption.isEmpty()) {
        auto *text = new QLabel(caption, view);
        text->setObjectName(QStringLiteral("openInCaption"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
    }
    return view;
}

} // namespace

DocumentInteractionController::DocumentInteractionController(const QUrl &fileUrl, QObject *parent)
    : QObject(parent)
    , fileUrl(fileUrl)
{
}

QString DocumentInteractionController::caption() const
{
    const Receiver *receiver = receiverFor(type);
    return receiver ? extra.value(receiver->captionKey).toString() : QString();
}

bool DocumentInteractionController::presentOpenInMenuFromRect(const QRect &rect, QWidget *inView, bool animated)
{
    offered.clear();
    if (!fileUrl.isLocalFile())
        qCWarning(lcUi) << "Only a file on this computer can be handed to another application, not"
                        << LogText::address(fileUrl);
    else if (const Receiver *receiver = receiverFor(type)) {
        if (std::optional<DesktopApplication> application = UrlOpener::handlerForScheme(receiver->scheme))
            offered.append(*application);
    } else {
        qCWarning(lcUi) << "No application is known to take files of type" << type;
    }

    QStringList names;
    for (const DesktopApplication &application : std::as_const(offered))
        names.append(application.name());
    QString note = tr("No application on this computer can take this picture.");
    if (!offered.isEmpty()) {
        note = caption().isEmpty() ? tr("Choose the app to open the picture in.")
                                   : tr("Choose the app to open the picture in. The caption is copied for you "
                                        "to paste there.");
    }
    auto menu = std::make_unique<ActionSheet>(note, tr("Cancel"), QString(), names, this,
                                              [this](int index) { openInChosenApplication(index); });
    menu->setObjectName(QStringLiteral("openInMenu"));
    const QPixmap picture = fileUrl.isLocalFile() ? pictureOf(fileUrl) : QPixmap();
    if (!picture.isNull() || !caption().isEmpty()) {
        // A quarter of the window's height leaves room for the buttons on a phone.
        const int pictureHeight = inView ? inView->window()->height() / 4 : 140;
        menu->setHeaderView(preview(picture, caption(), pictureHeight));
    }
    ActionSheet::showFromRect(std::move(menu), rect, inView, animated);
    return !offered.isEmpty();
}

void DocumentInteractionController::openInChosenApplication(int buttonIndex)
{
    // The applications are the sheet's first buttons; Cancel comes after them.
    if (buttonIndex < 0 || buttonIndex >= offered.size())
        return;
    if (!caption().isEmpty())
        QGuiApplication::clipboard()->setText(caption());
    offered.at(buttonIndex).launch(fileUrl);
}
