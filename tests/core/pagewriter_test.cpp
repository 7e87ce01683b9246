// The gallery's pages, photo list and style sheet, against bytes written by hand from the
// documented layout.

#include "generator/pagewriter.h"
#include "generator/stylesheetwriter.h"

#include "support/paths.h"
#include "syntheticimage.h"

#include <atomic>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "testsupport.h"

using namespace lumarc;
using namespace lumarc::test;

namespace {

QByteArray golden(const char *name) { return readAll(QStringLiteral(LUMARC_TEST_DATA "/golden/") + QLatin1String(name)); }
QStringList filesIn(const QTemporaryDir &dir) { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

ImageItem image(const QString &name, const QString &tooltip = QString(), const QString &url = QString())
{
    ImageItem item;
    item.path = QStringLiteral("C:\\Photos\\") + name + QStringLiteral(".jpg"), item.title = item.outputName = name;
    item.tooltip = tooltip.isEmpty() ? name : tooltip, item.url = url, item.linkText = QStringLiteral("3D"), item.loaded = true;
    return item;
}

Project project(const char *title, int columns, int rows, const QList<ImageItem> &images = {})
{
    Project p;
    p.settings.setDefaults(), p.settings.galleryTitle = QLatin1String(title);
    if (columns > 0)  // else the default layout
        p.settings.columns = columns, p.settings.rows = rows;
    for (const ImageItem &item : images)
        p.images.append(item);
    return p;
}

// 2 columns, 2 rows and images p1 ... pN, as the multi-page golden files expect.
Project twoByTwo(int images)
{
    Project p = project("Nine", 2, 2);
    p.settings.cellPadding = QStringLiteral("2"), p.settings.cellSpacing = QStringLiteral("3");
    p.settings.titleAlign = QStringLiteral("right");
    for (int i = 1; i <= images; ++i)
        p.images.append(image(QStringLiteral("p%1").arg(i)));
    return p;
}

const QByteArray kDefaultSheet = golden("style_default.css");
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

TEST(PageWriter, CountsPagesWithoutOverflowAndNoneWithoutImagesOrCells)
{
    const struct { int columns, rows, images, pages; } cases[] = {
        {2, 2, 4, 1}, {2, 2, 5, 2}, {4, 100, 0, 0}, {0, 100, 5, 0}, {65536, 65536, 7, 1}};
    for (const auto &c : cases) {
        GallerySettings s;
        s.columns = c.columns, s.rows = c.rows;
        EXPECT_EQ(pageCount(s, c.images), c.pages) << c.columns << "x" << c.rows << " with " << c.images;
    }
}

// The second write is what a rebuild does; add_image_links is 0 by default, so no URLs show.
TEST(PageWriter, WritesEveryPageTwiceWithPaging)
{
    Project five = project("My Image Gallery", 0, 0);
    for (const QString name : {"a", "b", "c", "d", "e"})
        five.images.append(image(name, QStringLiteral("tip ") + name, QStringLiteral("http://example.com/") + name));
    struct Case { Project project; QStringList files; QList<const char *> goldens; };
    const Case cases[] = {
        {five, {"index.html"}, {"index_5.html"}},
        {twoByTwo(9), {"zeb.html", "zeb1.html", "zeb2.html"}, {"nine_zeb.html", "nine_zeb1.html", "nine_zeb2.html"}},
        {twoByTwo(8), {"zeb.html", "zeb1.html"}, {nullptr, "eight_zeb1.html"}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        NullProgress progress;
        ASSERT_TRUE(writePages(c.project, *galleryFolder(dir.path()), progress).isEmpty());
        ASSERT_TRUE(writePages(c.project, *galleryFolder(dir.path()), progress).isEmpty());
        ASSERT_EQ(filesIn(dir), c.files);
        for (qsizetype i = 0; i < c.goldens.size(); ++i)
            if (c.goldens[i]) {  // else the same as nine_zeb.html
                EXPECT_EQ(readAll(dir.filePath(c.files[i])), golden(c.goldens[i])) << c.goldens[i];
            }
    }
}

TEST(PageWriter, WritesImageLinksTemplatesAndParentLink)
{
    ImageItem b = image("b", "", "http://example.com/pics/%"), c = image("c", "", "http://example.org/");
    b.linkText = QStringLiteral("\"More\"");
    c.path = QStringLiteral("/home/u/c d.jpg"), c.linkText.clear(), c.openSameWindow = true;
    Project links = project("Trips", 3, 1, {b, c, image("d")});
    GallerySettings &s = links.settings;
    s.addImageLinks = s.addParentLink = 1;
    s.parentPageTitle = QStringLiteral("Home"), s.parentPageUrl = QStringLiteral("http://example.com/");
    EXPECT_EQ(renderPage(links, 1, 1), golden("links_on.html"));

    // The parent link line needs the switch, a title and an address.
    for (int missing = 0; missing < 3; ++missing) {
        Project off = links;
        off.settings.addParentLink = missing != 0;
        (missing == 1 ? off.settings.parentPageTitle : off.settings.parentPageUrl).remove(0, missing == 0 ? 0 : 99);
        EXPECT_FALSE(renderPage(off, 1, 1).contains("divParent")) << missing;
    }

    // A template ends at the first "/%", once in the viewer title and once in the caption.
    b.url = QStringLiteral("http://example.com/%/x/%");
    EXPECT_EQ(thumbnailCell(s, b).count(QStringLiteral("href='http://example.com/b.jpg' target='_blank'>")), 2);
}

TEST(PageWriter, QuotesAttributesEncodesAddressesAndEscapesUnencodableCharacters)
{
    ImageItem cheese = image("cheese", "the \"big\" smile"), wroclaw = image("wroclaw", "Wroc\u0142aw");
    ImageItem party = image("John's party #2 50%?", "John's party");
    cheese.title = QStringLiteral("Say \"cheese\""), wroclaw.title = QStringLiteral("<b>Wroc\u0142aw</b>");
    party.title = party.tooltip;
    EXPECT_EQ(renderPage(project("Party", 3, 1, {cheese, wroclaw, party}), 1, 1), golden("escaping.html"));
}

TEST(PageWriter, ListsEveryPhotoWithItsCaptionAndPageForTheViewer)
{
    Project p = twoByTwo(5);
    p.settings.addImageLinks = 1;
    ImageItem odd = image("Caf\u00e9 \"1\"", "", "http://example.com/x?a=1&b=2");
    odd.title = QStringLiteral("<b>Wroc\u0142aw</b> \\ \U0001F600</script>");
    p.images.replace(4, odd);
    const QByteArray expected = "lumarcGallery({\"photos\":[\n"
                                "{\"name\":\"p1\",\"caption\":\"p1\",\"page\":\"zeb.html\"},\n"
                                "{\"name\":\"p2\",\"caption\":\"p2\",\"page\":\"zeb.html\"},\n"
                                "{\"name\":\"p3\",\"caption\":\"p3\",\"page\":\"zeb.html\"},\n"
                                "{\"name\":\"p4\",\"caption\":\"p4\",\"page\":\"zeb.html\"},\n"
                                "{\"name\":\"Caf\\u00e9 \\\"1\\\"\",\"caption\":\"\\u003cb>Wroc\\u0142aw\\u003c/b> \\\\ "
                                "\\ud83d\\ude00\\u003c/script> \\u003ca class='linkDevalVr' "
                                "href='http://example.com/x?a=1&amp;b=2' target='_blank'>3D\\u003c/a>\",\"page\":\"zeb1.html\"}\n"
                                "]});\n";
    EXPECT_EQ(renderPhotoList(p), expected);

    // Written beside the style sheet, as one more file of the build.
    QTemporaryDir dir;
    NullProgress progress;
    ASSERT_TRUE(writePages(p, *galleryFolder(dir.path()), progress).isEmpty());
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("library/gallery.js"))), expected);
}

TEST(PageWriter, RefusesLayoutWithoutCellsAndReportsPageThatCannotBeWritten)
{
    NullProgress progress;
    QTemporaryDir dir;
    Project noRows = twoByTwo(3);
    noRows.settings.rows = 0;
    const QList<Error> refused = writePages(noRows, *galleryFolder(dir.path()), progress);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().code == ErrorCode::Invalid && filesIn(dir).isEmpty());

    // Folders where the pages belong make both writes fail.
    ASSERT_TRUE(QDir(dir.path()).mkpath("zeb.html") && QDir(dir.path()).mkpath("zeb1.html"));
    const QList<Error> failures = writePages(twoByTwo(5), *galleryFolder(dir.path()), progress);
    ASSERT_EQ(failures.size(), 2);  // both pages, each named
    EXPECT_EQ(failures.first().code, ErrorCode::WriteFailed);
    EXPECT_EQ(QStringList({failures.first().path, failures.last().path}),
              QStringList({paths::join(dir.path(), "zeb.html"), paths::join(dir.path(), "zeb1.html")}));
}

// Typed addresses cannot leave their attribute, script addresses are left out with a warning,
// "&" in a file name is not read as a character reference, and keywords and sizes that are
// not of their kind get their defaults.
TEST(PageWriter, KeepsHostileAddressesNamesAndSettingsInsideTheirAttributes)
{
    ImageItem rock = image("rock&copy", "", "http://x/'><img src=x onerror=alert(1)>");
    ImageItem script = image("s", "", " JavaScript:alert(1)");
    rock.title = rock.tooltip = QStringLiteral("T");
    Project p = project("G", 2, 1, {rock, script});
    GallerySettings &s = p.settings;
    s.addImageLinks = s.addParentLink = 1;
    s.titleAlign = QStringLiteral("x onclick=alert(1)");
    s.cellPadding = QStringLiteral("10\" onmouseover=\"alert(1)");
    s.parentPageTitle = QStringLiteral("Home"), s.parentPageUrl = QStringLiteral("http://p/?a=1&b='x'");

    const QString link = QStringLiteral(" <a class='linkDevalVr' href='http://x/&#39;&gt;&lt;img src=x "
                                        "onerror=alert(1)&gt;' target='_blank'>3D</a>");
    EXPECT_EQ(thumbnailCell(s, rock),
              QStringLiteral("<!--- Image:T --->\r\n<td class='tdImg'>\r\n"
                             "<a href='photos/rock%26copy.jpg' rel='lightbox[id0]' title=\"T") + link
                  + QStringLiteral("\">\r\n<img class='eImage' alt=\"T\" title=\"T\" src=\"thumbs/rock%26copy.jpg\"></a>\r\n"
                                   "<p align=center><font class='tdTitle'>T") + link
                  + QStringLiteral("</font></p>\r\n</td>\r\n"));
    const QString scriptCell = thumbnailCell(s, script);
    EXPECT_TRUE(scriptCell.contains(QStringLiteral("title=\"s\">")) && !scriptCell.contains(QStringLiteral("<a class")));

    const QByteArray page = renderPage(p, 1, 1);
    EXPECT_TRUE(page.contains("cellpadding=\"10\" cellspacing=\"5\">"));
    EXPECT_TRUE(page.contains("<a id='linkParent' href=' http://p/?a=1&amp;b=&#39;x&#39;'>Home</a>"));
    s.parentPageUrl = QStringLiteral("\tdata:text/html,x");
    EXPECT_FALSE(renderPage(p, 1, 1).contains("divParent"));

    const QList<Error> warnings = unpublishedLinks(p);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[0].path, script.path);
    EXPECT_TRUE(warnings[0].detail.startsWith(QStringLiteral("image 2:")));
    EXPECT_EQ(warnings[1].path, QStringLiteral("parent_page_url"));
    s.addImageLinks = s.addParentLink = 0;  // nothing is published, so nothing is left out
    EXPECT_TRUE(unpublishedLinks(p).isEmpty());
}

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
              golden("style_custom_images.css"));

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
