/*
 * Checks which URLs are opened, by which desktop application, and with what arguments. Each test
 * builds its own TempDesktop, registers handlers on it before asking UrlOpener, and where
 * something is launched compares the arguments the desktop recorded.
 */
#include "TempDesktop.h"
#include "UrlOpener.h"

#include <gtest/gtest.h>

TEST(UrlOpener, OpensOnlySchemesTheDesktopHasAHandlerFor)
{
    TempDesktop desktop;
    EXPECT_FALSE(UrlOpener::canOpenURL(QUrl(QStringLiteral("https://example.org/"))));
    EXPECT_FALSE(UrlOpener::openURL(QUrl(QStringLiteral("https://example.org/"))));

    desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
    // QUrl lowercases the scheme when parsing, so HTTPS finds the handler registered for https.
    EXPECT_TRUE(UrlOpener::canOpenURL(QUrl(QStringLiteral("HTTPS://example.org/"))));
    EXPECT_FALSE(UrlOpener::canOpenURL(QUrl(QStringLiteral("itms-apps://example.org/"))));
    EXPECT_EQ(UrlOpener::handlerForScheme(QStringLiteral("https"))->name(), QStringLiteral("Browser"));
}

TEST(UrlOpener, AssociationWhoseDesktopFileIsMissingDoesNotCount)
{
    TempDesktop desktop;
    desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
    // Removes just the desktop file; whatever else registerHandler set up stays. The path relies
    // on the test-<scheme>.desktop naming, and if it missed, the handler would still be found and
    // the check below would fail.
    QFile::remove(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/test-https.desktop"));
    EXPECT_FALSE(UrlOpener::canOpenURL(QUrl(QStringLiteral("https://example.org/"))));
}

// A hostile link stays one argument: nothing in it reaches a shell.
TEST(UrlOpener, HandsTheWholeUrlToTheHandlerAsOneArgument)
{
    TempDesktop desktop;
    desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
    const QUrl url(QStringLiteral("https://example.org/share?text=a b;touch /tmp/x&u='$(id)'"));
    ASSERT_TRUE(UrlOpener::openURL(url));
    // The space arrives encoded as %20. Comparing with a one-element list also catches a URL split
    // into several arguments.
    EXPECT_EQ(desktop.opened(1), QStringList{url.toString(QUrl::FullyEncoded)});
}

TEST(UrlOpener, GivesAFileHandlerThePathOfALocalFile)
{
    TempDesktop desktop;
    // In a desktop entry %f stands for a single file path, whereas a URL would need %u.
    desktop.registerHandler(QStringLiteral("photos"), QStringLiteral("Photos"), QStringLiteral("%f"));
    // The scheme serves just to look the handler up; the URL it is then given is a file URL.
    const std::optional<DesktopApplication> photos = UrlOpener::handlerForScheme(QStringLiteral("photos"));
    ASSERT_TRUE(photos);
    const QStringList command = photos->commandFor(QUrl::fromLocalFile(QStringLiteral("/tmp/my picture.png")));
    EXPECT_EQ(command.last(), QStringLiteral("/tmp/my picture.png"));
    ASSERT_TRUE(photos->launch(QUrl::fromLocalFile(QStringLiteral("/tmp/my picture.png"))));
    EXPECT_EQ(desktop.opened(1), QStringList{QStringLiteral("/tmp/my picture.png")});
}
