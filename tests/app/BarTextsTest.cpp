#include "Button.h"
#include "FixtureGame.h"
#include "OverlayLayer.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One text of a screen's bar as the player sees it.
struct BarText
{
    std::string where;
    int pixelSize;
    bool whole;
};

// The text fits its control, inside the control's own insets.
bool isWhole(const QWidget *control, const QString &text, const QMargins &insets = {})
{
    const QFontMetrics metrics(control->font());
    return metrics.horizontalAdvance(text) <= control->width() - insets.left() - insets.right()
        && metrics.height() <= control->height();
}

// The bars' texts of every screen, visited as a player goes from the title
// to the settings, back, and on to the pack list and a story.
class BarTour
{
public:
    explicit BarTour(const DeviceProfile &device)
        : game(startFixtureGame(profile, device))
    {
    }

    QList<BarText> texts()
    {
        if (!QTest::qWaitFor([&] { return game->window().overlays().current(); }))
            return {};
        tap(QStringLiteral("signInNotNow"));
        read({QStringLiteral("navigationPrompt"), QStringLiteral("settingsButton")});
        tap(QStringLiteral("settingsButton"));
        read({QStringLiteral("screenTitle"), QStringLiteral("backButton")});
        tap(QStringLiteral("backButton"));
        tap(QStringLiteral("playButton"));
        read({QStringLiteral("navigationPrompt"), QStringLiteral("screenTitle"), QStringLiteral("backButton")});
        tap(QStringLiteral("pack1"));
        if (QTest::qWaitFor([&] { return screen()->findChild<QLineEdit *>(QStringLiteral("blank1")); }))
            read({QStringLiteral("navigationPrompt"), QStringLiteral("levelSelectButton"), QStringLiteral("askButton"),
                  QStringLiteral("prevButton"), QStringLiteral("nextButton")});
        return seen;
    }

private:
    Screen *screen() const { return game->window().topScreen(); }
    void tap(const QString &name)
    {
        if (auto *button = game->window().findChild<QPushButton *>(name))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    void read(const QStringList &names)
    {
        for (const QString &name : names) {
            const std::string where = (screen()->objectName() + u' ' + name).toStdString();
            const QWidget *control = screen()->findChild<QWidget *>(name);
            if (const auto *label = qobject_cast<const QLabel *>(control))
                seen.append({where, label->font().pixelSize(), isWhole(label, label->text())});
            else if (const auto *button = qobject_cast<const Button *>(control))
                seen.append({where, button->font().pixelSize(),
                             isWhole(button, button->text(), button->titleEdgeInsets())});
            else
                seen.append({where, 0, false});
        }
    }

    TempProfile profile;
    std::unique_ptr<Game> game;
    QList<BarText> seen;
};

// The tablet's screen is shown point for point where the phone's is
// enlarged: its bars' texts are larger than the phone's, and whole on both.
TEST(BarTexts, AreLargerOnTheTabletAndWholeOnEveryDevice)
{
    const QList<BarText> phone = BarTour(DeviceProfile::phone()).texts();
    const QList<BarText> pad = BarTour(DeviceProfile::pad()).texts();
    ASSERT_EQ(phone.size(), 12);
    ASSERT_EQ(pad.size(), phone.size());
    for (qsizetype i = 0; i < phone.size(); ++i) {
        SCOPED_TRACE(phone.at(i).where);
        EXPECT_TRUE(phone.at(i).whole);
        EXPECT_TRUE(pad.at(i).whole);
        EXPECT_GT(pad.at(i).pixelSize, phone.at(i).pixelSize);
    }
}

} // namespace
