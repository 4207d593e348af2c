#include "Bundle.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(Bundle, AFolderPutInFrontShadowsTheShippedFilesOfTheSameNameOnly)
{
    TempProfile author;
    QFile pack(author.file(QStringLiteral("storiesData2.plist")));
    ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
    pack.close();
    Bundle bundle = Bundle::main();
    bundle.prependFolder(author.path());

    EXPECT_EQ(bundle.pathForResource(QStringLiteral("storiesData2"), QStringLiteral("plist")),
              author.file(QStringLiteral("storiesData2.plist")));
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("storiesData1"), QStringLiteral("plist")),
              QLatin1String(":/bundle/packs/storiesData1.plist"));
    EXPECT_TRUE(bundle.pathForResource(QStringLiteral("storiesData9"), QStringLiteral("plist")).isEmpty());
}

} // namespace
