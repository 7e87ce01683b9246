#include "generator/stylesheetwriter.h"

#include "syntheticimage.h"
#include "support/paths.h"

#include <atomic>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "testsupport.h"

using namespace lumarc;
using namespace lumarc::test;

namespace {

const QByteArray kDefaultSheet = readAll(QStringLiteral(LUMARC_TEST_DATA "/golden/style_default.css"));
const QByteArray kDefaultBody = "body{background-color:#7F7F7F;}";
const QByteArray kDefaultCell = "text-align:center;background-color:#7F7F7F}";

// The default sheet with a page background image in line 1.
QByteArray withPageImage(const QByteArray &name)
{
    const QByteArray body = "body{ background-image:url('" + name + "'); background-color:#7F7F7F;}";
    return QByteArray(kDefaultSheet).replace(kDefaultBody, body);
}

const GallerySettings kDefaults = [] { GallerySettings s; s.setDefaults(); return s; }();

} // namespace

TEST(StyleSheetWriter, PutsSettingsAndImagesIntoTheirLinesInWindows1252)
{
    EXPECT_EQ(renderStyleSheet(kDefaults, QString(), QString()), kDefaultSheet);
    EXPECT_EQ(renderStyleSheet(kDefaults, QStringLiteral("bg.gif"), QString()), withPageImage("bg.gif"));
    EXPECT_EQ(renderStyleSheet(kDefaults, QString(), QStringLiteral("c.png")),
              QByteArray(kDefaultSheet).replace(kDefaultCell, "text-align:center;background-image:url('c.png'); "
                                                               "background-color:#7F7F7F}"));

    using S = GallerySettings;
    S s = kDefaults;
    const std::pair<QString S::*, const char *> custom[] = {
        {&S::pageBackgroundColor, "#101010"}, {&S::titleFontName, "\u0141ato"}, {&S::pageFontFamily, "serif"},
        {&S::galleryTitleFontSize, "30"}, {&S::galleryTitleColor, "#202020"}, {&S::cellWidth, "200"},
        {&S::cellHeight, "150"}, {&S::cellBorderWidth, "2"}, {&S::cellBorderColors, "#111 #222 #333 #444"},
        {&S::cellBackgroundColor, "#303030"}, {&S::thumbBorderWidth, "3"}, {&S::thumbBorderColor, "#404040"},
        {&S::titleAlign, "left"}, {&S::titleFontSize, "12"}, {&S::titleFontWeight, "bold"}, {&S::titleColor, "#505050"},
    };
    for (const auto &[field, value] : custom)
        s.*field = QString::fromUtf8(value);
    EXPECT_EQ(renderStyleSheet(s, QStringLiteral("bg.gif"), QStringLiteral("cell.png")),
              readAll(QStringLiteral(LUMARC_TEST_DATA "/golden/style_custom_images.css")));

    // Windows-1252 bytes where possible, CSS escapes for the rest.
    s.pageFontFamily = QStringLiteral("Caf\u00E9 \u0152, \u6F22");
    EXPECT_TRUE(renderStyleSheet(s, {}, {}).contains("font: 11px \\141 ato,Caf\xE9 \x8C, \\6f22 ;}\r\n"));
}

// Values that would end a rule get their defaults; background names stay inside url('...').
TEST(StyleSheetWriter, KeepsHostileValuesAndNamesInsideTheirRules)
{
    using S = GallerySettings;
    S s = kDefaults;
    const std::pair<QString S::*, const char *> hostile[] = {
        {&S::pageBackgroundColor, "red;}body{background:url(http://x/)"}, {&S::titleFontName, "a;}*{x:y"},
        {&S::pageFontFamily, "serif}@import 'http://x/"}, {&S::cellWidth, "1px;background:url(//x)"},
        {&S::cellBorderColors, "#111;}"}, {&S::titleAlign, "left;x:y"}, {&S::titleFontWeight, "bold}"},
        {&S::galleryTitleColor, "#000\n}"}, {&S::thumbBorderWidth, "1e3"}, {&S::titleColor, "url(x)"},
    };
    for (const auto &[field, value] : hostile)
        s.*field = QString::fromUtf8(value);
    EXPECT_EQ(renderStyleSheet(s, {}, {}), kDefaultSheet);
    EXPECT_EQ(renderStyleSheet(kDefaults, QStringLiteral("a');}body{background:url('http://x/"), QString()),
              withPageImage("a\\');}body{background:url(\\'http://x/"));
}

TEST(StyleSheetWriter, CopiesBackgroundImagesWithDistinctNamesRewritesTheSheetAndReportsAFailedCopy)
{
    QTemporaryDir dest, sources;
    ASSERT_TRUE(dest.isValid() && sources.isValid() && QDir(dest.path()).mkdir(QStringLiteral("library")));
    const QString library = dest.filePath(QStringLiteral("library"));
    GallerySettings s = kDefaults;
    s.pageBackgroundImage = sources.filePath(QStringLiteral("a/bg.png"));
    s.cellBackgroundImage = sources.filePath(QStringLiteral("b/bg.png"));  // same name, other file
    ASSERT_TRUE(QDir().mkpath(sources.filePath("a")) && QDir().mkpath(sources.filePath("b")));
    ASSERT_FALSE(test::writeSyntheticImage(s.pageBackgroundImage, {.width = 40}));
    ASSERT_FALSE(test::writeSyntheticImage(s.cellBackgroundImage, test::SyntheticImage{}));
    ASSERT_TRUE(writeAll(library + QStringLiteral("/bg.png"), "old copy, to be replaced"));
    ASSERT_TRUE(writeStyleSheet(s, *galleryFolder(dest.path())).isEmpty());

    EXPECT_EQ(readAll(library + QStringLiteral("/bg.png")), readAll(s.pageBackgroundImage));
    EXPECT_EQ(readAll(library + QStringLiteral("/bg_1.png")), readAll(s.cellBackgroundImage));
    EXPECT_EQ(readAll(library + QStringLiteral("/zebstyle.css")),
              withPageImage("bg.png").replace(kDefaultCell, "text-align:center;background-image:url('bg_1.png'); "
                                                            "background-color:#7F7F7F}"));

    // A later "HTML only" build may find its background in the library already: it must
    // survive being its own source. One source for both gives one copy.
    s.pageBackgroundImage = library + QStringLiteral("/bg.png");
    s.cellBackgroundImage = s.pageBackgroundImage;
    const QByteArray copy = readAll(s.pageBackgroundImage);
    ASSERT_TRUE(writeStyleSheet(s, *galleryFolder(dest.path())).isEmpty());
    EXPECT_EQ(readAll(library + QStringLiteral("/bg.png")), copy);
    EXPECT_TRUE(readAll(library + QStringLiteral("/zebstyle.css")).contains("url('bg.png'); background-color:#7F7F7F}"));

    // A folder where the copy should go makes the copy fail; the sheet is still written.
    s.pageBackgroundImage = sources.filePath(QStringLiteral("bg.gif")), s.cellBackgroundImage.clear();
    ASSERT_TRUE(QDir(library).mkpath(QStringLiteral("bg.gif")));
    ASSERT_FALSE(test::writeSyntheticImage(s.pageBackgroundImage, test::SyntheticImage{}));
    const QList<Error> failures = writeStyleSheet(s, *galleryFolder(dest.path()));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().code == ErrorCode::WriteFailed && failures.first().path == paths::join(library, "bg.gif"));
    EXPECT_EQ(readAll(library + QStringLiteral("/zebstyle.css")), kDefaultSheet);
}

TEST(StyleSheetWriter, ABackgroundSwappedDuringTheBuildIsPublishedOnlyAsTheImageThatWasChecked)
{
    QTemporaryDir dest, sources;
    const QString background = sources.filePath("bg.png"), image = sources.filePath("image.png"), secret = sources.filePath("secret");
    ASSERT_FALSE(test::writeSyntheticImage(image, test::SyntheticImage{}));
    ASSERT_TRUE(writeAll(secret, "-----BEGIN OPENSSH PRIVATE KEY-----"));
    GallerySettings s = kDefaults;
    s.pageBackgroundImage = background;

    // Another program swaps the name between the image and a private file, atomically.
    std::atomic_bool stop = false;
    std::thread swapper([&] {
        for (bool flip = false; !stop; flip = !flip) {
            const QString staged = background + ".new";
            QFile::remove(staged);
            if (::link(QFile::encodeName(flip ? secret : image).constData(), QFile::encodeName(staged).constData()) == 0)
                ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(background).constData());
        }
    });
    const QString copy = dest.filePath("library/bg.png");
    int published = 0;
    for (int run = 0; run < 300; ++run) {
        QFile::remove(copy);
        (void)writeStyleSheet(s, *galleryFolder(dest.path()));
        if (QFile::exists(copy)) {
            ++published;
            ASSERT_EQ(readAll(copy), readAll(image)) << "run " << run;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_GT(published, 0);
}
