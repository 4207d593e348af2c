/*
 * Bundle lookups are checked by the path they return: a folder put in front of the shipped
 * resources wins only for file names on its list, and a name that is really a path finds nothing.
 */
#include "Bundle.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// An author's folder may replace packs; whatever else lies in it (a picture,
// a font of the same name as the shipped ones) is never used.
TEST(Bundle, AnAuthorsFolderReplacesOnlyTheFilesItIsAllowedTo)
{
    // The files are created empty, because only their names matter to the lookup. There is no
    // storiesData1.plist among them.
    TempProfile author;
    for (const char *name : {"storiesData2.plist", "coin.png", "QuorrinTypewriter-Regular.otf"}) {
        QFile file(author.file(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Bundle bundle = Bundle::shipped();
    // Both packs are allowed, but only the second is in the folder, so the first falls back to the
    // shipped copy. The picture and the font are there but not listed, so they are passed over.
    bundle.prependFolder(author.path(), {QStringLiteral("storiesData1.plist"), QStringLiteral("storiesData2.plist")});

    EXPECT_EQ(bundle.pathForResource(QStringLiteral("storiesData2"), QStringLiteral("plist")),
              author.file(QStringLiteral("storiesData2.plist")));
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("storiesData1"), QStringLiteral("plist")),
              QLatin1String(":/bundle/packs/storiesData1.plist"));
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("coin"), QStringLiteral("png")),
              QLatin1String(":/bundle/images/coin.png"));
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("QuorrinTypewriter-Regular"), QStringLiteral("otf")),
              QLatin1String(":/bundle/fonts/QuorrinTypewriter-Regular.otf"));
    EXPECT_TRUE(bundle.pathForResource(QStringLiteral("storiesData9"), QStringLiteral("plist")).isEmpty());
}

TEST(Bundle, ANameIsNeverAPath)
{
    const Bundle bundle = Bundle::shipped();
    // Covers a step up to a pack that does exist, an absolute path, a leading dot and an empty
    // name.
    for (const char *name : {"../packs/storiesData1", "/etc/passwd", ".hidden", ""})
        EXPECT_TRUE(bundle.pathForResource(QString::fromLatin1(name), QStringLiteral("plist")).isEmpty()) << name;
}

} // namespace
