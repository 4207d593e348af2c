/*
 * Shows action sheets in a ScreenWindow and works them with simulated clicks and keys. SheetWindow
 * sets up the window and its root screen, and gives each sheet a callback that writes the chosen
 * index and title into that screen, where the tests read them back. Covered are the numbering of
 * buttons, the ways to cancel, the resting place on phone and tablet, and a sheet shown with no
 * window at all.
 */
#include "ActionSheet.h"
#include "DeviceProfile.h"
#include "LogCapture.h"
#include "OverlayButtons.h"
#include "QStringPrinter.h"
#include "ScreenWindow.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A screen that records the buttons its action sheets report.
class SheetChoices : public Screen
{
public:
    // Grows by one entry for each report, in step with chosenTitles, so a sheet that reported
    // twice would show.
    QList<int> chosen;
    QStringList chosenTitles;
};

struct SheetWindow
{
    explicit SheetWindow(const DeviceProfile &device = DeviceProfile::phone())
        : window(device)
    {
        // The window takes ownership of the screen. The plain pointer is taken before the move,
        // which empties the unique_ptr, and is good only as long as the window keeps the screen.
        auto owned = std::make_unique<SheetChoices>();
        screen = owned.get();
        window.setRootViewController(std::move(owned));
        window.show();
    }
    ActionSheet *show(const QString &cancel, const QString &destructive, const QStringList &others)
    {
        // The callback needs the sheet to look up a title, yet it must be passed to the
        // constructor before the sheet exists. It therefore holds a shared, still empty QPointer
        // that is filled in right after construction. Sharing keeps that pointer alive after this
        // function has returned.
        auto shown = std::make_shared<QPointer<ActionSheet>>();
        auto sheet = std::make_unique<ActionSheet>(QStringLiteral("Share us for 20 coins!"), cancel, destructive,
                                                   others, screen, [this, shown](int index) {
                                                       screen->chosen.append(index);
                                                       // QPointer turns null when the sheet is deleted, so
                                                       // this lookup relies on the sheet reporting its
                                                       // choice while it still exists.
                                                       screen->chosenTitles.append((*shown)->buttonTitleAtIndex(index));
                                                   });
        *shown = sheet.get();
        return ActionSheet::showInView(std::move(sheet), screen);
    }

    ScreenWindow window;
    SheetChoices *screen = nullptr;
};

struct Numbering
{
    QString destructive;
    QStringList others;
    QStringList titles; // by index
    int cancelIndex;
    int destructiveIndex;
};

// gtest finds this by its name and prints the button titles when a case fails, instead of the raw
// bytes of the struct.
void PrintTo(const Numbering &numbering, std::ostream *out)
{
    *out << numbering.titles.join(u',').toStdString();
}

class ActionSheetNumbering : public ::testing::TestWithParam<Numbering>
{
};

// The destructive button first, then the others, the cancel button last;
// each button the player taps reports its own index.
TEST_P(ActionSheetNumbering, NumbersButtonsThePhonesWay)
{
    const Numbering &expected = GetParam();
    SheetWindow sheets;
    // A tap closes the sheet, so each button gets a new one: three titles mean three sheets. They
    // all report to the same screen, which is why the check below looks at the last entry.
    for (int index = 0; index < expected.titles.size(); ++index) {
        ActionSheet *sheet = sheets.show(QStringLiteral("Cancel"), expected.destructive, expected.others);
        ASSERT_EQ(sheet->numberOfButtons(), expected.titles.size());
        EXPECT_EQ(sheet->cancelButtonIndex(), expected.cancelIndex);
        EXPECT_EQ(sheet->destructiveButtonIndex(), expected.destructiveIndex);
        EXPECT_EQ(buttonTitles(sheet), expected.titles) << "shown top to bottom in index order";

        QTest::mouseClick(buttonTitled(sheet, expected.titles.at(index)), Qt::LeftButton);

        EXPECT_EQ(sheets.screen->chosen.last(), index);
        EXPECT_EQ(sheets.window.overlays().current(), nullptr) << "a chosen button closes the sheet";
    }
}

// Without a destructive button the others start at 0, as with Facebook 0, Twitter 1, Cancel 2.
// With one they move up: Delete 0, Keep 1, Cancel 2. The middle row has no others, so Cancel
// follows directly at 1.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ActionSheetNumbering,
    ::testing::Values(
        Numbering{{}, {QStringLiteral("Facebook"), QStringLiteral("Twitter")},
                  {QStringLiteral("Facebook"), QStringLiteral("Twitter"), QStringLiteral("Cancel")}, 2, ActionSheet::noButton},
        Numbering{QStringLiteral("Reset Achievements"), {}, {QStringLiteral("Reset Achievements"), QStringLiteral("Cancel")}, 1, 0},
        Numbering{QStringLiteral("Delete"), {QStringLiteral("Keep")},
                  {QStringLiteral("Delete"), QStringLiteral("Keep"), QStringLiteral("Cancel")}, 2, 0}));

TEST(ActionSheet, EscapeOrAClickBesideTheSheetCancelsIt)
{
    SheetWindow sheets;
    const QStringList services{QStringLiteral("Facebook"), QStringLiteral("Twitter")};
    QTest::keyClick(sheets.show(QStringLiteral("Cancel"), {}, services), Qt::Key_Escape);

    ActionSheet *clicked = sheets.show(QStringLiteral("Cancel"), {}, services);
    // QTest hands the click to the sheet itself, whichever child lies at that point, so the sheet
    // has to decide by position. The title's corner is therefore mapped into the sheet's
    // coordinates.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->findChild<QWidget *>(QStringLiteral("actionSheetTitle"))
                                                       ->mapTo(clicked, QPoint(4, 4)));
    EXPECT_EQ(sheets.window.overlays().current(), clicked) << "a click on the sheet's title chooses nothing";
    // Ten pixels below the top edge is well above the card, which comes up from the bottom.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(clicked->width() / 2, 10));

    // Exactly two entries, one from Escape and one from the click outside; the click on the title
    // added none.
    EXPECT_EQ(sheets.screen->chosenTitles, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Cancel")}));
    EXPECT_EQ(sheets.window.overlays().current(), nullptr);
}

TEST(ActionSheet, WithoutACancelButtonOnlyAChoiceClosesIt)
{
    SheetWindow sheets;
    ActionSheet *sheet = sheets.show({}, {}, {QStringLiteral("Facebook")});
    // The same two actions that cancel a sheet in the test above must neither report a choice nor
    // close this one.
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 10));
    EXPECT_TRUE(sheets.screen->chosen.isEmpty());
    EXPECT_EQ(sheets.window.overlays().current(), sheet);
}

class ActionSheetLayout : public ::testing::TestWithParam<bool>
{
};

// The sheet slides up from below the window to rest at its bottom, inside
// the window, every button a finger high, on either device.
TEST_P(ActionSheetLayout, SlidesUpToTheBottomOfEitherDevice)
{
    SheetWindow sheets(GetParam() ? DeviceProfile::pad() : DeviceProfile::phone());
    ActionSheet *sheet = sheets.show(QStringLiteral("Cancel"), {}, {QStringLiteral("Facebook"), QStringLiteral("Twitter")});
    auto *card = sheet->findChild<QWidget *>(QStringLiteral("sheetCard"));
    const QRect resting = sheet->restingCardGeometry();

    // Read before any events are handled, while the slide has not finished; restingCardGeometry
    // already gives the final place.
    EXPECT_GT(card->y(), resting.y()) << "it starts below its place";
    // QRect::bottom() is the last row inside the rectangle, hence the -1: in a window 480 high
    // with a margin of 10 it would be 479 - 10 = 469.
    EXPECT_EQ(resting.bottom(), sheets.window.height() - 1 - SheetOverlay::margin);
    EXPECT_TRUE(sheets.window.rect().contains(resting));
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->geometry() == resting; }, 2000)) << "it comes to rest";
    for (QPushButton *button : sheet->findChildren<QPushButton *>()) {
        EXPECT_GE(button->height(), 44) << button->text().toStdString();
        // A button's own position is relative to its parent, so it is mapped to the sheet, whose
        // coordinates resting uses. This holds only now that the card has stopped moving.
        EXPECT_TRUE(resting.contains(QRect(button->mapTo(sheet, QPoint()), button->size())));
    }
}

// Bool() yields false and true, and the lambda names the two cases Phone and Pad in the test's
// output.
INSTANTIATE_TEST_SUITE_P(Devices, ActionSheetLayout, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Pad" : "Phone"; });

// On a tablet a sheet shown from a control opens beside it; on a phone it
// still comes up from the bottom.
TEST(ActionSheet, OpensBesideItsControlOnlyOnATablet)
{
    for (const DeviceProfile &device : {DeviceProfile::pad(), DeviceProfile::phone()}) {
        SheetWindow sheets(device);
        // The control ends 20 pixels from the right edge and covers rows 10 to 53, so on a tablet
        // the card's top belongs at 54 plus the margin.
        const QRect control(sheets.window.width() - 120, 10, 100, 44);
        ActionSheet *sheet = ActionSheet::showFromRect(
            std::make_unique<ActionSheet>(QStringLiteral("Open in"), QStringLiteral("Cancel"), QString(),
                                          QStringList{QStringLiteral("Photos")}),
            control, sheets.screen, true);
        const QRect resting = sheet->restingCardGeometry();
        EXPECT_TRUE(sheets.window.rect().contains(resting));
        if (device.isPad()) {
            EXPECT_EQ(resting.top(), control.bottom() + 1 + SheetOverlay::margin) << "just below the control";
            // A card centred on a control this near the edge may not fit in the window, so it only
            // has to span the control's centre.
            EXPECT_LE(resting.left(), control.center().x());
            EXPECT_GE(resting.right(), control.center().x());
            // Compared at once, without waiting for events, so a card that began a slide from
            // elsewhere would fail.
            EXPECT_EQ(sheet->findChild<QWidget *>(QStringLiteral("sheetCard"))->geometry(), resting) << "no slide";
        } else {
            EXPECT_EQ(resting.bottom(), sheets.window.height() - 1 - SheetOverlay::margin);
        }
    }
}

TEST(ActionSheetWithoutWindow, IsDroppedWithALogLine)
{
    ASSERT_EQ(ScreenWindow::keyWindow(), nullptr) << "a window of another test is still open";
    // Must exist before the sheet is shown, so that the line logged during that call is caught.
    LogCapture log;
    Screen loose;
    EXPECT_EQ(ActionSheet::showInView(std::make_unique<ActionSheet>(QStringLiteral("Lost"), QStringLiteral("Cancel"),
                                                                    QString(), QStringList()),
                                      &loose),
              nullptr);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("no game window")));
}

} // namespace
