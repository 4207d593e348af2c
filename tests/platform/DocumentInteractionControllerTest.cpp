/*
 * The "open in" menu is tested from offer to hand-off, with a picture on disk, a temporary desktop
 * where applications can be registered, and a clipboard filled beforehand. Each test presents the
 * menu through the fixture, clicks one of its buttons, then checks which files were opened, what
 * the clipboard holds and that the menu has gone. The parameterized test covers the cases where no
 * application takes the file.
 */
#include "ActionSheet.h"
#include "DeviceProfile.h"
#include "DocumentInteractionController.h"
#include "OverlayButtons.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"
#include "TempDesktop.h"
#include "TempProfile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString exclusivegram = QStringLiteral("com.instagram.exclusivegram");
const QString caption = QStringLiteral("Can you help me fill in the blank? #Quorrin");

// A picture of the story screen written where the hand-off puts it, in a
// window with a screen to show the menu over.
class OpenInMenu : public ::testing::Test
{
protected:
    // The picture has to be on disk before a menu is presented, as the controller is given only
    // its URL. The clipboard text is a marker that shows later whether the caption replaced it.
    OpenInMenu()
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("#F4EBD6")));
        picture.save(path, "PNG");
        window.setRootViewController(std::make_unique<Screen>());
        window.show();
        QGuiApplication::clipboard()->setText(QStringLiteral("what the player copied before"));
    }

    // Presents the menu and checks whether it reports an application to offer. A menu appears
    // either way, so the result is null only when the current overlay is missing or is no
    // ActionSheet.
    ActionSheet *present(const QString &uti, bool expectOffers)
    {
        controller.setUTI(uti);
        controller.setAnnotation({{QStringLiteral("InstagramCaption"), caption}});
        EXPECT_EQ(controller.presentOpenInMenuFromRect(window.rect(), window.rootViewController(), true), expectOffers);
        return qobject_cast<ActionSheet *>(window.overlays().current());
    }

    TempDesktop desktop;
    TempProfile profile;
    // Built from profile and used by controller, so these three members must stay declared in this
    // order.
    const QString path = profile.file(QStringLiteral("image.igo"));
    DocumentInteractionController controller{QUrl::fromLocalFile(path)};
    ScreenWindow window{DeviceProfile::phone()};
};

TEST_F(OpenInMenu, HandsThePictureToTheRegisteredApplicationAndCopiesTheCaption)
{
    desktop.registerHandler(QStringLiteral("instagram"), QStringLiteral("Instagram"), QStringLiteral("%f"));
    ActionSheet *menu = present(exclusivegram, true);
    ASSERT_TRUE(menu);
    EXPECT_EQ(buttonTitles(menu), (QStringList{QStringLiteral("Instagram"), QStringLiteral("Cancel")}));
    // The menu previews what will be handed over, both picture and caption, before the player
    // chooses.
    EXPECT_FALSE(menu->findChild<QLabel *>(QStringLiteral("openInPicture"))->pixmap().isNull());
    EXPECT_EQ(menu->findChild<QLabel *>(QStringLiteral("openInCaption"))->text(), caption);
    EXPECT_TRUE(menu->title().contains(QLatin1String("caption is copied"))) << menu->title().toStdString();

    QTest::mouseClick(buttonTitled(menu, QStringLiteral("Instagram")), Qt::LeftButton);

    // The application gets the path of the original file, as "%f" in its registration stands for a
    // single local file.
    EXPECT_EQ(desktop.opened(1), QStringList{path});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), caption);
    EXPECT_EQ(window.overlays().current(), nullptr);
}

// One way for the file to find no taker: the type it is offered as, and whether the application is
// registered at all.
struct NoTaker
{
    // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
    const char *name;
    QString uti;
    bool registered;
};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const NoTaker &taker, std::ostream *out)
{
    *out << taker.name;
}

class OpenInMenuWithoutTaker : public OpenInMenu, public ::testing::WithParamInterface<NoTaker>
{
};

// Nothing takes the file: the menu says so and offers only Cancel, which
// starts nothing and leaves the clipboard alone.
TEST_P(OpenInMenuWithoutTaker, OffersOnlyCancel)
{
    if (GetParam().registered)
        desktop.registerHandler(QStringLiteral("instagram"), QStringLiteral("Instagram"), QStringLiteral("%f"));
    ActionSheet *menu = present(GetParam().uti, false);
    ASSERT_TRUE(menu);
    EXPECT_EQ(buttonTitles(menu), QStringList{QStringLiteral("Cancel")});
    EXPECT_TRUE(menu->title().startsWith(QLatin1String("No application"))) << menu->title().toStdString();

    QTest::mouseClick(buttonTitled(menu, QStringLiteral("Cancel")), Qt::LeftButton);

    EXPECT_EQ(window.overlays().current(), nullptr);
    // The caption is copied only when an application is chosen, so cancelling keeps the player's
    // own text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what the player copied before"));
    EXPECT_TRUE(desktop.opened(0).isEmpty());
}

// The first case has the right type but no application; the second has the application, but a type
// it does not take.
INSTANTIATE_TEST_SUITE_P(Menus, OpenInMenuWithoutTaker,
                         ::testing::Values(NoTaker{"NoInstagram", exclusivegram, false},
                                           NoTaker{"TypeNobodyTakes", QStringLiteral("public.png"), true}),
                         [](const auto &info) { return info.param.name; });

} // namespace
