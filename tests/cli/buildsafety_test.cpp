// A build through the command line never deletes, overwrites or publishes what it should
// not. Each test makes the attack on a temporary folder and compares listings (names,
// sizes and modification times) of what must not change before and after.

#include "support/fileops.h"

#include <QScopeGuard>
#include <QThread>
#include <QUrl>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "cli/clifixture.h"

using namespace lumarc::test;

using BuildSafety = Cli;

TEST_F(BuildSafety, FolderHoldingOnlySubfoldersKeepsTheOriginalsInThem)
{
    for (const char *name : {"a.jpg", "b.jpg"})
        writeImage(QStringLiteral("Holiday/photos/") + name, 300, 200);
    // The photos folder of the destination is the source itself: refused, with or without -y.
    for (const QStringList &extra : {QStringList{}, QStringList{"-y"}})
        expectRefused(QStringList{"build", "Holiday/photos", "-o", "Holiday"} + extra, 2, "is an input of this build",
                      "Holiday");

    // A user's own files in folders named like a gallery's, where no gallery was ever built:
    // never taken for an earlier gallery's, --yes or not.
    writeImage("src/c.jpg", 120, 80);
    ASSERT_TRUE(writeAll(path("Pictures/images/mine.png"), "my picture") && writeAll(path("Pictures/letter.txt"), "dear")
                && writeAll(path("Pictures/library/books.txt"), "my books"));
    for (const QStringList &extra : {QStringList{}, QStringList{"-y"}})
        expectRefused(QStringList{"build", "src", "-o", "Pictures"} + extra, 2,
                      "images/mine.png, library/books.txt", "Pictures");

    // A site's own page, a script named like the viewer's and one like the photo list: "HTML
    // only" asks before replacing them too.
    ASSERT_TRUE(writeAll(path("site/index.html"), "my home page") && writeAll(path("site/lightbox.js"), "my script")
                && writeAll(path("site/library/gallery.js"), "my list"));
    expectRefused({"build", "src", "-o", "site", "--html-only"}, 3,
                  "no gallery build wrote (index.html, library/gallery.js, lightbox.js)", "site");
    EXPECT_EQ(lumarc({"build", "src", "-o", "site", "--html-only", "-y"}).code, 0);
    EXPECT_NE(readAll(path("site/index.html")), "my home page");

    // A folder another build is making a gallery in: refused, not mixed.
    auto busy = lumarc::GalleryFolder::open(path("site"));
    ASSERT_TRUE(busy);
    expectRefused({"build", "src", "-o", "site", "-y"}, 3, "another build is making a gallery in this folder", "site");
}

TEST_F(BuildSafety, LinksInTheDestinationAreNeverFollowedOrWrittenThrough)
{
    writeImage("src/a.jpg", 120, 80);
    ASSERT_TRUE(writeAll(path("outside/victim.txt"), "precious"));
    ASSERT_TRUE(QDir().mkpath(path("g1")) && QDir().mkpath(path("g2")) && QDir().mkpath(path("g3/library")));
    ASSERT_TRUE(QFile::link("../outside", path("g1/photos")));
    ASSERT_TRUE(QFile::link("../outside/victim.txt", path("g2/index.html")));
    ASSERT_TRUE(QFile::link("../../outside/victim.txt", path("g3/library/gallery.js")));
    for (const char *folder : {"g1", "g2", "g3"}) {
        for (const char *mode : {"-y", "--html-only"}) {
            expectRefused({"build", "src", "-o", folder, mode}, 2, "is a link", folder);
            EXPECT_EQ(listing(path("outside")).keys(), QStringList{"victim.txt"});
            EXPECT_EQ(readAll(path("outside/victim.txt")), "precious");
        }
    }
}

TEST_F(BuildSafety, AnAgreedEmptyingRemovesOnlyWhatAGalleryWrote)
{
    // Sources, a project and the user's files in the destination itself.
    for (const char *name : {"a.jpg", "b.jpg"})
        writeImage(QStringLiteral("pics/") + name, 400, 300);
    const auto sources = listing(path("pics"));
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(lumarc({"build", "pics", "-o", "pics", "-y"}).code, 0);
    for (auto it = sources.begin(); it != sources.end(); ++it)
        EXPECT_EQ(listing(path("pics")).value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(QFile::exists(path("pics/photos/a.jpg")));

    // A project whose destination is its own folder keeps its file.
    const QString project = writeProject("trip/trip.zeb", {"trip", "", "", {{abs("pics/a.jpg"), "a"}}});
    const QByteArray projectBytes = readAll(project);
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(lumarc({"build", project, "-y"}).code, 0);
    EXPECT_EQ(readAll(project), projectBytes);

    // A home folder: its own files stay, and the question says what goes and what stays.
    ASSERT_TRUE(writeAll(path("home/.bashrc"), "alias") && writeAll(path("home/notes.txt"), "notes")
                && writeAll(path("home/zeb.html"), "an old page"));
    writeImage("home/Pictures/me.jpg", 50, 40);
    const auto home = listing(path("home"));
    expectRefused({"build", "pics", "-o", "home"}, 3, "--yes", "home");
    const Outcome yes = lumarc({"build", "pics", "-o", "home", "-y"});
    EXPECT_EQ(yes.code, 0) << yes.err.toStdString();
    EXPECT_TRUE(yes.err.contains("Removed 1 file before writing")) << yes.err.toStdString();
    for (const char *kept : {".bashrc", "notes.txt", "Pictures/me.jpg"})
        EXPECT_EQ(listing(path("home")).value(kept), home.value(kept)) << kept;
    EXPECT_FALSE(QFile::exists(path("home/zeb.html")));
}

TEST_F(BuildSafety, OutputNamesCannotLeaveTheGalleryOrShareAFile)
{
    writeImage("src/Dune.jpg", 1600, 1200);
    writeImage("a/x.jpg", 300, 200);
    writeImage("b/x.jpg", 200, 300);
    const auto src = listing(path("src"));
    const QString project = writeProject("p.zeb", {"out", "", "", {
        {abs("src/Dune.jpg"), "../../src/Dune"},
        {abs("a/x.jpg"), "../escape"},
        {abs("b/x.jpg"), QByteArray("x\0y", 3)},
        {abs("a/x.jpg"), ""},
        {abs("src/Dune.jpg"), "Sunset"},
        {abs("b/x.jpg"), "sunset"},
    }});
    const Outcome r = lumarc({"build", project, "-q"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("output names were unsafe or shared")) << r.err.toStdString();
    EXPECT_EQ(listing(path("src")), src);
    EXPECT_FALSE(QFile::exists(path("escape.jpg")));
    // Six files, none hidden, distinct where case is ignored, so no file system folds two into one.
    QSet<QString> folded;
    for (const QString &name : QDir(path("out/photos")).entryList(QDir::Files | QDir::Hidden)) {
        EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
        folded.insert(name.toLower());
    }
    EXPECT_EQ(folded.size(), 6);
    EXPECT_FALSE(readAll(path("out/index.html")).contains('\0'));
}

TEST_F(BuildSafety, BackgroundsArePublishedOnlyWhenTheyAreImages)
{
    writeImage("src/a.jpg", 120, 80);
    ASSERT_TRUE(writeAll(path("secret/id_rsa"), "-----BEGIN OPENSSH PRIVATE KEY-----"));
    ASSERT_EQ(chmod(path("secret/id_rsa").toUtf8().constData(), 0600), 0);
    const QString bad = writeProject("bad.zeb", {"bad", abs("secret/id_rsa"), "/etc/shadow", {{abs("src/a.jpg"), "a"}}});
    const Outcome r = lumarc({"build", bad, "-q"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(path("secret/id_rsa") + ": not an image")) << r.err.toStdString();
    EXPECT_EQ(QDir(path("bad/library")).entryList(QDir::Files), (QStringList{"gallery.js", "zebstyle.css"}));
    EXPECT_FALSE(readAll(path("bad/library/zebstyle.css")).contains("background-image"));
}

TEST_F(BuildSafety, ConcurrentEditsOfOneProjectLoseNothing)
{
    for (int i = 0; i < 8; ++i)
        writeImage(QStringLiteral("in/%1.jpg").arg(i), 200, 150);
    ASSERT_EQ(lumarc({"add", "p.zeb", "in/0.jpg"}).code, 0);
    // Two adds at once: the second waits for the first instead of overwriting its work.
    QProcess first, second;
    start(first, {"add", "p.zeb", "in/1.jpg", "in/2.jpg"});
    start(second, {"add", "p.zeb", "in/3.jpg", "in/4.jpg"});
    for (QProcess *p : {&first, &second}) {
        const Outcome r = finish(*p);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
    }
    const Outcome info = lumarc({"info", "p.zeb"});
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(info.out.contains(path(QStringLiteral("in/%1.jpg").arg(i)))) << i;

    // Through a link and through the file's own name: one lock, the real file's.
    ASSERT_TRUE(QFile::link(path("p.zeb"), path("link.zeb")));
    start(first, {"add", "link.zeb", "in/5.jpg"});
    start(second, {"add", "p.zeb", "in/6.jpg"});
    for (QProcess *p : {&first, &second})
        EXPECT_EQ(finish(*p).code, 0);
    for (int i = 5; i < 7; ++i)
        EXPECT_TRUE(lumarc({"info", "p.zeb"}).out.contains(path(QStringLiteral("in/%1.jpg").arg(i)))) << i;

    // A lock file left behind by a crash, empty or damaged, holds nobody back.
    ASSERT_TRUE(writeAll(path("p.zeb.lock"), "\xff\x00garbage"));
    EXPECT_EQ(lumarc({"set", "link.zeb", "columns=3"}).code, 0);

    // A writer that keeps the file: the command gives up with a clear message naming the lock
    // file and changes nothing.
    auto held = lumarc::fileops::FileLock::acquire(path("p.zeb.lock"), 0);
    ASSERT_TRUE(held);
    for (const QStringList &args : {QStringList{"add", "link.zeb", "in/7.jpg"}, QStringList{"set", "p.zeb", "columns=2"},
                                    QStringList{"import", "list.txt", "p.zeb"}})
        EXPECT_FALSE(expectRefused(args, 3, "p.zeb.lock: is held by another program", ".").out.contains("added"));
}

TEST_F(BuildSafety, EveryRecordIsBuiltAndEveryFailureCounts)
{
    writeImage("src/a.jpg", 300, 200);
    // A page that cannot be written is a failure, and the style sheet is still written. The
    // image stored with loaded 0 is still a live image of the gallery.
    ASSERT_TRUE(QDir().mkpath(path("blocked/index.html")));
    const QString blocked = writeProject("blocked.zeb", {"blocked", "", "", {{abs("src/a.jpg"), "a", false}}});
    const Outcome page = lumarc({"build", blocked, "-y"});
    EXPECT_EQ(page.code, 1) << page.err.toStdString();
    EXPECT_TRUE(page.err.contains(path("blocked/index.html"))) << page.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("blocked/library/zebstyle.css")));
    EXPECT_TRUE(QFile::exists(path("blocked/photos/a.jpg")) && QFile::exists(path("blocked/thumbs/a.jpg")));
}

TEST_F(BuildSafety, PipesEmptyFoldersAndFullDisksGetTheirOwnWords)
{
    for (const char *pipe : {"pipe.zeb", "pipe.txt", "pipe.zes"})
        ASSERT_EQ(mkfifo(path(pipe).toUtf8().constData(), 0600), 0);
    writeImage("src/a.jpg", 120, 80);
    for (const QStringList &args : {QStringList{"build", "pipe.zeb"}, QStringList{"info", "pipe.zeb"},
                                    QStringList{"add", "pipe.zeb", "src/a.jpg"}, QStringList{"import", "pipe.txt", "p.zeb"},
                                    QStringList{"build", "src", "--settings", "pipe.zes", "-o", "out"}})
        expectRefused(args, 2, "is not a regular file", ".");  // would hang on the pipe before

    expectRefused({"build", "src", "-o", ""}, 2, "output folder is empty", ".");

    // A file size limit stands in for a full disk: the system's words, and no "added" line
    // for an addition that was not saved.
    ASSERT_EQ(lumarc({"add", "p.zeb", "src/a.jpg"}).code, 0);
    const QByteArray before = readAll(path("p.zeb"));
    writeImage("src/b.jpg", 120, 80);
    const rlim_t limit = rlim_t(before.size()) + 16;
    const Outcome full = lumarc({"add", "p.zeb", "src/b.jpg"}, {{}, {}, [limit] {
                                    std::signal(SIGXFSZ, SIG_IGN);
                                    const rlimit small{limit, limit};
                                    setrlimit(RLIMIT_FSIZE, &small);
                                }});
    EXPECT_EQ(full.code, 2);
    EXPECT_TRUE(full.err.contains("p.zeb: File too large")) << full.err.toStdString();
    EXPECT_FALSE(full.out.contains("added")) << full.out.toStdString();
    EXPECT_EQ(readAll(path("p.zeb")), before);
}

TEST_F(BuildSafety, TheFirstPageReachesTheDesktopOpenerAsOneArgument)
{
    writeImage("src/a.jpg", 120, 80);
    // A stand-in for the desktop's opener records what it was given.
    ASSERT_TRUE(writeAll(path("bin/xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"));
    ASSERT_EQ(chmod(path("bin/xdg-open").toUtf8().constData(), 0755), 0);
    const QString folder = path("a & b; touch pwned");
    const Launch desktop{{}, {{"PATH", path("bin") + ":" + qEnvironmentVariable("PATH")}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}};
    const Outcome r = lumarc({"build", "src", "-o", folder, "--open", "-q"}, desktop);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The opener runs detached: give it a moment to write what it got.
    for (int i = 0; i < 50 && !QFile::exists(path("bin/xdg-open.args")); ++i)
        QThread::msleep(100);
    const QList<QByteArray> args = readAll(path("bin/xdg-open.args")).split('\n');
    ASSERT_EQ(args.size(), 2);  // one argument and the final newline
    EXPECT_EQ(QUrl::fromEncoded(args.first()).toLocalFile(), folder + "/index.html");
    EXPECT_FALSE(QFile::exists(path("pwned")));
}

// exFAT, NTFS and APFS keep letter case but ignore it. A pass-through file system that does
// the same shows that the build asks the file system what a name means.
TEST_F(BuildSafety, CaseInsensitiveFileSystemsAreComparedAsTheyCompare)
{
    if (!QFile::exists("/dev/fuse") || !QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "needs FUSE";
    ASSERT_TRUE(QDir().mkpath(path("backing")) && QDir().mkpath(path("ci")));
    QProcess fs;
    fs.start("/usr/bin/python3", {QStringLiteral(LUMARC_TEST_DATA "/../support/casefoldfs.py"), path("backing"), path("ci")});
    const auto mounted = [&] { return readAll("/proc/mounts").contains(" " + path("ci").toUtf8() + " "); };
    for (int i = 0; i < 100 && !mounted(); ++i)
        QThread::msleep(50);
    if (!mounted())
        GTEST_SKIP() << "FUSE mount failed: " << fs.readAllStandardError().toStdString();
    const auto unmount = qScopeGuard([&] {
        QProcess::execute("fusermount", {"-u", path("ci")});
        fs.waitForFinished(5000);
    });

    // The photos folder of the gallery, spelt otherwise: the sources themselves.
    for (const char *name : {"a.jpg", "b.jpg"})
        writeImage(QStringLiteral("ci/Gallery/Photos/") + name, 900, 600);
    expectRefused({"build", "ci/Gallery/Photos", "-o", "ci/Gallery", "-y"}, 2, "is an input of this build", "ci/Gallery");

    // A site's own Thumbs folder and INDEX.HTML are the gallery's names here, and not its files.
    writeImage("src/c.jpg", 120, 80);
    writeImage("ci/Site/Thumbs/mine.jpg", 50, 50);
    ASSERT_TRUE(writeAll(path("ci/Site/INDEX.HTML"), "my page"));
    expectRefused({"build", "src", "-o", "ci/Site", "-y"}, 2, "Thumbs/mine.jpg", "ci/Site");
    expectRefused({"build", "src", "-o", "ci/Site", "--html-only"}, 3, "no gallery build wrote (index.html)", "ci/Site");
}
