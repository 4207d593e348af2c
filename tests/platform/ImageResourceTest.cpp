#include "Bundle.h"
#include "Button.h"
#include "DeviceProfile.h"
#include "ImageResource.h"
#include "ScaledWindow.h"
#include "ScreenWindow.h"
#include "TempProfile.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A picture shipped in a colour per variant, so that what is drawn tells
// which variant it was.
class ColouredPictures
{
public:
    ColouredPictures()
    {
        save(QStringLiteral("pic"), Qt::red, 10);
        save(QStringLiteral("pic@2x"), Qt::green, 20);
        save(QStringLiteral("pic@3x"), Qt::blue, 30);
        save(QStringLiteral("pic~ipad"), Qt::yellow, 10);
        save(QStringLiteral("pic~ipad@2x"), Qt::cyan, 20);
        save(QStringLiteral("sharp@2x"), Qt::magenta, 20);
    }
    ImageResource named(const QString &name, bool isPad = false) const
    {
        return ImageResource::named(bundle, name, isPad);
    }

private:
    void save(const QString &name, Qt::GlobalColor colour, int side)
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(colour);
        image.save(folder.file(name + QStringLiteral(".png")));
    }
    TempProfile folder;
    Bundle bundle{{folder.path()}};
};

QColor colourOf(const QPixmap &pixmap)
{
    return pixmap.toImage().pixelColor(0, 0);
}

struct VariantCase
{
    const char *name;
    const char *picture;
    bool isPad;
    qreal effectiveScale;
    Qt::GlobalColor drawn;
};

class ImageResourceVariant : public ::testing::TestWithParam<VariantCase>
{
};

TEST_P(ImageResourceVariant, IsTheDensityTheScaleNeeds)
{
    const VariantCase &c = GetParam();
    const ColouredPictures pictures;
    EXPECT_EQ(colourOf(pictures.named(QString::fromLatin1(c.picture), c.isPad).variant(c.effectiveScale)),
              QColor(c.drawn));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ImageResourceVariant,
    ::testing::Values(VariantCase{"shrunk", "pic", false, 0.75, Qt::red}, VariantCase{"one", "pic", false, 1, Qt::red},
                      VariantCase{"one_and_a_half", "pic", false, 1.5, Qt::green},
                      VariantCase{"two_and_a_half", "pic", false, 2.5, Qt::blue},
                      VariantCase{"three", "pic", false, 3, Qt::blue},
                      VariantCase{"tablet_one", "pic", true, 1, Qt::yellow},
                      VariantCase{"tablet_keeps_its_own_over_a_sharper_phone_one", "pic", true, 3, Qt::cyan},
                      VariantCase{"only_a_sharper_one_ships", "sharp", false, 1, Qt::magenta}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ImageResource, NoVariantIsNull)
{
    const ColouredPictures pictures;
    EXPECT_TRUE(pictures.named(QStringLiteral("missing")).isNull());
    EXPECT_FALSE(pictures.named(QStringLiteral("sharp")).isNull());
}

// The variant is chosen as the button is painted, from the scale the window
// draws it at times the screen's pixel ratio, so a resize while the screen
// shows sharpens (or lightens) its pictures.
TEST(ImageResource, AButtonInAScaledWindowDrawsTheVariantItsScaleNeeds)
{
    const ColouredPictures pictures;
    ScreenWindow window(DeviceProfile::phone());
    auto screen = std::make_unique<Screen>();
    auto *button = new Button(screen.get());
    button->setGeometry(100, 100, 100, 100);
    button->setBackgroundImage(pictures.named(QStringLiteral("pic")));
    window.setRootViewController(std::move(screen));
    ScaledWindow scaled(&window, 1);
    window.show();
    scaled.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scaled));

    for (const qreal scale : {0.75, 1.5, 2.5}) {
        scaled.resize(QSize(320, 568) * scale);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scaled.scale() == scale; })) << scale;
        const QImage seen = scaled.viewport()->grab().toImage();
        const QPoint centre = (QPointF(150, 150) * scale * seen.devicePixelRatio()).toPoint();
        const qreal effective = scale * scaled.devicePixelRatioF();
        EXPECT_EQ(seen.pixelColor(centre), colourOf(pictures.named(QStringLiteral("pic")).variant(effective)))
            << "at " << scale;
    }
}

} // namespace
