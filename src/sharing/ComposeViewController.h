#pragma once

#include "SheetOverlay.h"
#include "SocialService.h"

#include <QUrl>

#include <functional>
#include <memory>

class QImage;
class QLabel;
class QPlainTextEdit;
class Screen;

// A social service's share sheet in the game's window: the post's text,
// which the player may still edit, its link and its picture, with Post and
// Cancel. Post takes the text and link to the service's web share page in
// the desktop's browser, where the player sends the post; the picture stays
// on the sheet, as a web page cannot be handed one.
class ComposeViewController : public SheetOverlay
{
    Q_OBJECT
public:
    enum class Result { Cancelled, Done };
    using CompletionHandler = std::function<void(Result)>;

    // Whether a post can go out: the desktop has a browser for the service's
    // web page.
    static bool isAvailableForServiceType(SocialService service);

    explicit ComposeViewController(SocialService service);

    SocialService serviceType() const { return service; }
    // Each answers whether the sheet took what it was given. A presented
    // sheet takes nothing more; it holds one link, a web address, and one
    // picture.
    bool setInitialText(const QString &text);
    bool addURL(const QUrl &url);
    bool addImage(const QImage &image);
    // Runs once, as the sheet closes: Done when the post went to the
    // service's page, Cancelled when the player cancelled or no browser
    // would open it.
    void setCompletionHandler(CompletionHandler handler);

    // Slides the sheet up over from's window, after any overlay already
    // there; the window owns it from then on.
    static ComposeViewController *present(std::unique_ptr<ComposeViewController> sheet, Screen &from, bool animated);

    // The post as it stands, the player's edits included.
    QString text() const;
    QUrl url() const { return link; }

protected:
    void cancel() override;

private:
    void post();
    void finish(Result result);

    SocialService service;
    QUrl link;
    CompletionHandler completion;
    QPlainTextEdit *textView = nullptr;
    QLabel *linkLabel = nullptr;
    QLabel *pictureLabel = nullptr;
    bool presented = false;
    bool finished = false;
};
