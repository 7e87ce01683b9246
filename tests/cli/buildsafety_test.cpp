// A build through the command line never deletes, overwrites or publishes what it should
// not. Each test makes the attack on a temporary folder and compares listings (names,
// sizes and modification times) of what must not change before and after.

#include <QLockFile>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "cli/clifixture.h"

using namespace lumarc::test;

namespace {

class BuildSafety : public Cli {
protected:
    // A project file whose gallery goes to `destination` (relative to the temporary folder).
    QString writeProject(const QString &name, ProjectSpec spec)
    {
        if (!spec.destination.startsWith('/'))
            spec.destination = path(QString::fromUtf8(spec.destination)).toUtf8();
        EXPECT_TRUE(writeAll(path(name), projectBytes(spec)));
        return path(name);
    }
    QByteArray abs(const QString &name) const { return path(name).toUtf8(); }
};

} // namespace

TEST_F(BuildSafety, FolderHoldingOnlySubfoldersKeepsTheOriginalsInThem)
{
    for (const char *name : {"a.jpg", "b.jpg"})
        writeImage(QStringLiteral("Holiday/photos/") + name, 300, 200);
    const auto before = listing(path("Holiday"));
    // The photos folder of the destination is the source itself: refused, with or without -y.
    for (const QStringList &extra : {QStringList{}, QStringList{"-y"}}) {
        const Outcome r = lumarc(QStringList{"build", "Holiday/photos", "-o", "Holiday"} + extra);
        EXPECT_EQ(r.code, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("is an input of this build")) << r.err.toStdString();
        EXPECT_EQ(listing(path("Holiday")), before);
    }

    // A user's own files in a folder named like a gallery's: asked about, and kept on no.
    writeImage("src/c.jpg", 120, 80);
    ASSERT_TRUE(writeAll(path("Pictures/images/mine.png"), "my picture"));
    ASSERT_TRUE(writeAll(path("Pictures/letter.txt"), "dear"));
    const auto pictures = listing(path("Pictures"));
    const Outcome refused = lumarc({"build", "src", "-o", "Pictures"});
    EXPECT_EQ(refused.code, 3) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("holds 1 file of an earlier gallery")) << refused.err.toStdString();
    EXPECT_EQ(listing(path("Pictures")), pictures);
}

TEST_F(BuildSafety, LinksInTheDestinationAreNeverFollowedOrWrittenThrough)
{
    writeImage("src/a.jpg", 120, 80);
    ASSERT_TRUE(writeAll(path("outside/keep.jpg"), "keep"));
    ASSERT_TRUE(writeAll(path("victim.txt"), "precious"));
    ASSERT_TRUE(QDir().mkpath(path("g1")) && QDir().mkpath(path("g2")));
    ASSERT_TRUE(QFile::link("../outside", path("g1/photos")));
    ASSERT_TRUE(QFile::link("../victim.txt", path("g2/index.html")));
    const auto outside = listing(path("outside"));
    const QByteArray victim = readAll(path("victim.txt"));
    for (const char *folder : {"g1", "g2"}) {
        for (const QStringList &mode : {QStringList{"-y"}, QStringList{"--html-only"}}) {
            const Outcome r = lumarc(QStringList{"build", "src", "-o", folder} + mode);
            EXPECT_EQ(r.code, 2) << folder;
            EXPECT_TRUE(r.err.contains("is a link")) << r.err.toStdString();
        }
    }
    EXPECT_EQ(listing(path("outside")), outside);
    EXPECT_EQ(readAll(path("victim.txt")), victim);
    EXPECT_EQ(QDir(path("g1")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList{"photos"});
}

TEST_F(BuildSafety, AnAgreedEmptyingRemovesOnlyWhatAGalleryWrote)
{
    // Sources, a project and the user's files in the destination itself.
    for (const char *name : {"a.jpg", "b.jpg"})
        writeImage(QStringLiteral("pics/") + name, 400, 300);
    const auto sources = listing(path("pics"));
    for (int run = 0; run < 2; ++run) {
        const Outcome r = lumarc({"build", "pics", "-o", "pics", "-y"});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
    }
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
    ASSERT_TRUE(writeAll(path("home/.bashrc"), "alias"));
    ASSERT_TRUE(writeAll(path("home/notes.txt"), "notes"));
    writeImage("home/Pictures/me.jpg", 50, 40);
    ASSERT_TRUE(writeAll(path("home/zeb.html"), "an old page"));
    const auto home = listing(path("home"));
    const Outcome no = lumarc({"build", "pics", "-o", "home"});
    EXPECT_EQ(no.code, 3);
    EXPECT_EQ(listing(path("home")), home);
    const Outcome yes = lumarc({"build", "pics", "-o", "home", "-y"});
    EXPECT_EQ(yes.code, 0) << yes.err.toStdString();
    EXPECT_TRUE(yes.err.contains("Removed 1 file of an earlier gallery")) << yes.err.toStdString();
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
        {abs("a/x.jpg") + "", ""},
        {abs("src/Dune.jpg"), "Sunset"},
        {abs("b/x.jpg"), "sunset"},
    }});
    const Outcome r = lumarc({"build", project, "-q"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("output names were unsafe or shared")) << r.err.toStdString();
    EXPECT_EQ(listing(path("src")), src);
    EXPECT_FALSE(QFile::exists(path("escape.jpg")));
    QStringList photos = QDir(path("out/photos")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(photos.size(), 6) << photos.join(' ').toStdString();
    for (const QString &name : photos)
        EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
    // Case-insensitively distinct, so no file system folds two into one.
    QSet<QString> folded;
    for (const QString &name : photos)
        folded.insert(name.toLower());
    EXPECT_EQ(folded.size(), 6);
    EXPECT_FALSE(readAll(path("out/index.html")).contains('\0'));
}

TEST_F(BuildSafety, BackgroundsArePublishedOnlyWhenTheyAreImages)
{
    writeImage("src/a.jpg", 120, 80);
    ASSERT_TRUE(writeAll(path("secret/id_rsa"), "-----BEGIN OPENSSH PRIVATE KEY-----"));
    ASSERT_EQ(chmod(path("secret/id_rsa").toUtf8().constData(), 0600), 0);
    writeImage("one/bg.png", 30, 30);
    writeImage("two/bg.png", 40, 20);

    const QString bad = writeProject("bad.zeb", {"bad", abs("secret/id_rsa"), "/etc/shadow", {{abs("src/a.jpg"), "a"}}});
    const Outcome r = lumarc({"build", bad, "-q"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(path("secret/id_rsa") + ": not an image")) << r.err.toStdString();
    EXPECT_EQ(QDir(path("bad/library")).entryList(QDir::Files), QStringList{"zebstyle.css"});
    EXPECT_FALSE(readAll(path("bad/library/zebstyle.css")).contains("background-image"));

    const QString good = writeProject("good.zeb", {"good", abs("one/bg.png"), abs("two/bg.png"), {{abs("src/a.jpg"), "a"}}});
    EXPECT_EQ(lumarc({"build", good, "-q"}).code, 0);
    EXPECT_EQ(readAll(path("good/library/bg.png")), readAll(path("one/bg.png")));
    EXPECT_EQ(readAll(path("good/library/bg_1.png")), readAll(path("two/bg.png")));
    const QByteArray css = readAll(path("good/library/zebstyle.css"));
    EXPECT_TRUE(css.contains("url('bg.png')") && css.contains("url('bg_1.png')")) << css.toStdString();
}

TEST_F(BuildSafety, ConcurrentEditsOfOneProjectLoseNothing)
{
    for (int i = 0; i < 6; ++i)
        writeImage(QStringLiteral("in/%1.jpg").arg(i), 200, 150);
    ASSERT_EQ(lumarc({"add", "p.zeb", "in/0.jpg"}).code, 0);
    // Two adds at once: the second waits for the first instead of overwriting its work.
    QList<QProcess *> runs;
    for (const QStringList &files : {QStringList{"in/1.jpg", "in/2.jpg"}, QStringList{"in/3.jpg", "in/4.jpg"}}) {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMARC_DATA_FOLDER", dataFolder());
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_tmp.path());
        p->start(QString::fromUtf8(LUMARC_EXE), QStringList{"add", "p.zeb"} + files);
        runs.append(p);
    }
    for (QProcess *p : runs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        delete p;
    }
    const Outcome info = lumarc({"info", "p.zeb"});
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(info.out.contains(path(QStringLiteral("in/%1.jpg").arg(i)))) << i;

    // A writer that keeps the file: the command gives up with a clear message and changes nothing.
    const QByteArray before = readAll(path("p.zeb"));
    QLockFile held(path("p.zeb.lock"));
    ASSERT_TRUE(held.tryLock());
    for (const QStringList &args : {QStringList{"add", "p.zeb", "in/5.jpg"}, QStringList{"set", "p.zeb", "columns=2"},
                                    QStringList{"import", "list.txt", "p.zeb"}}) {
        const Outcome r = lumarc(args);
        EXPECT_EQ(r.code, 3) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("is being changed by another program")) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("added")) << r.out.toStdString();
    }
    EXPECT_EQ(readAll(path("p.zeb")), before);
}

TEST_F(BuildSafety, EveryRecordIsBuiltAndEveryFailureCounts)
{
    writeImage("src/a.jpg", 300, 200);
    writeImage("src/b.jpg", 300, 200);
    // Stored with loaded 0: still a live image of the gallery.
    const QString project = writeProject("p.zeb", {"out", "", "", {{abs("src/a.jpg"), "a", false}, {abs("src/b.jpg"), "b"}}});
    const Outcome r = lumarc({"build", project});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("out/photos/a.jpg")) && QFile::exists(path("out/thumbs/a.jpg")));

    // A page that cannot be written is a failure, and the style sheet is still written.
    ASSERT_TRUE(QDir().mkpath(path("blocked/index.html")));
    const QString blocked = writeProject("blocked.zeb", {"blocked", "", "", {{abs("src/a.jpg"), "a"}}});
    const Outcome page = lumarc({"build", blocked, "-y"});
    EXPECT_EQ(page.code, 1) << page.err.toStdString();
    EXPECT_TRUE(page.err.contains(path("blocked/index.html"))) << page.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("blocked/library/zebstyle.css")));
    EXPECT_TRUE(QFile::exists(path("blocked/photos/a.jpg")));
}

TEST_F(BuildSafety, PipesEmptyFoldersAndFullDisksGetTheirOwnWords)
{
    ASSERT_EQ(mkfifo(path("pipe.zeb").toUtf8().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(path("pipe.txt").toUtf8().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(path("pipe.zes").toUtf8().constData(), 0600), 0);
    writeImage("src/a.jpg", 120, 80);
    const QList<QStringList> commands = {
        {"build", "pipe.zeb"}, {"info", "pipe.zeb"}, {"add", "pipe.zeb", "src/a.jpg"},
        {"import", "pipe.txt", "p.zeb"}, {"build", "src", "--settings", "pipe.zes", "-o", "out"},
    };
    for (const QStringList &args : commands) {
        const Outcome r = lumarc(args);  // would hang on the pipe before
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("is not a regular file")) << r.err.toStdString();
    }

    const Outcome empty = lumarc({"build", "src", "-o", ""});
    EXPECT_EQ(empty.code, 2);
    EXPECT_TRUE(empty.err.contains("output folder is empty")) << empty.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("Documents")));

    // A file size limit stands in for a full disk: the system's words, and no "added" line
    // for an addition that was not saved.
    ASSERT_EQ(lumarc({"add", "p.zeb", "src/a.jpg"}).code, 0);
    const QByteArray before = readAll(path("p.zeb"));
    writeImage("src/b.jpg", 120, 80);
    const rlim_t limit = rlim_t(before.size()) + 16;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMARC_DATA_FOLDER", dataFolder());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_tmp.path());
    p.setChildProcessModifier([limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
    });
    p.start(QString::fromUtf8(LUMARC_EXE), {"add", "p.zeb", "src/b.jpg"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(err.contains("p.zeb: File too large")) << err.toStdString();
    EXPECT_FALSE(err.contains("Unknown error")) << err.toStdString();
    EXPECT_FALSE(out.contains("added")) << out.toStdString();
    EXPECT_EQ(readAll(path("p.zeb")), before);
}

TEST_F(BuildSafety, TheFirstPageReachesTheDesktopOpenerAsOneArgument)
{
    writeImage("src/a.jpg", 120, 80);
    // A stand-in for the desktop's opener records what it was given.
    ASSERT_TRUE(writeAll(path("bin/xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"));
    ASSERT_EQ(chmod(path("bin/xdg-open").toUtf8().constData(), 0755), 0);
    const QString folder = path("a & b; touch pwned");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMARC_DATA_FOLDER", dataFolder());
    env.insert("PATH", path("bin") + ":" + env.value("PATH"));
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_tmp.path());
    p.start(QString::fromUtf8(LUMARC_EXE), {"build", "src", "-o", folder, "--open", "-q"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The opener runs detached: give it a moment to write what it got.
    for (int i = 0; i < 50 && !QFile::exists(path("bin/xdg-open.args")); ++i)
        QThread::msleep(100);
    const QList<QByteArray> args = readAll(path("bin/xdg-open.args")).split('\n');
    ASSERT_EQ(args.size(), 2);  // one argument and the final newline
    EXPECT_EQ(QUrl::fromEncoded(args.first()).toLocalFile(), folder + "/index.html");
    EXPECT_FALSE(QFile::exists(path("pwned")));
}
