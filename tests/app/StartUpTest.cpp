#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/results/ResultList.h"
#include "support/ShellFixture.h"
#include "support/ShortFolder.h"
#include "support/SpecialFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(StartUp, RunsTheChainLoadsTheStarterAndEndsTheSplash)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.Open();
    MainController& controller = shell.Controller();
    // Both conditions are needed: Ready tells of the start-up chain, and a fraction of exactly
    // -1.0 of the splash having ended. The log's last mark, "splash closes", is checked below.
    ASSERT_TRUE(shell.WaitFor([&] { return controller.Ready() && controller.Splash().Fraction() == -1.0; }));

    ASSERT_TRUE(controller.Cat());
    EXPECT_EQ(controller.Cat()->Games.size(), 8);
    EXPECT_FALSE(controller.SplashWaiting());
    EXPECT_TRUE(QFileInfo::exists(shell.folder.File("UserData/pelloquin.sqlite")));

    // SkipEmptyParts drops the empty piece after a final newline, so lines[0] is the heading and
    // lines[1] the first mark.
    const QStringList lines
        = QString::fromUtf8(shell.folder.Read("UserData/startup-times.txt")).split('\n', Qt::SkipEmptyParts);
    // An assertion rather than an expectation, since the next lines index 0 and 1 and would read
    // past the end of a shorter log.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Pelloquin build 339   "));
    EXPECT_TRUE(lines[0].endsWith("   Linux"));
    EXPECT_EQ(lines[1], "0.00 s  (+0.00)  window ready");
    QStringList labels;
    // Fields are parted by two blanks: "0.00 s  (+0.00)  window ready" gives "0.00 s", "(+0.00)"
    // and "window ready", and section from 2 keeps the label to the line's end.
    for (const QString& line : lines.mid(1))
        labels << line.section("  ", 2);
    const QStringList order = {"window ready", "database opened", "games loaded", "menus and filters",
        "list filled", "game list read", "controllers menu", "tab shown", "game list checked",
        "other tab ready", "splash closes"};
    // Starting at -1 lets the first label stand at index 0. A missing label is found at -1, which
    // is never greater than "at", so it fails here too. Other marks may stand between the listed
    // ones.
    qsizetype at = -1;
    for (const QString& label : order) {
        const qsizetype found = labels.indexOf(label);
        EXPECT_GT(found, at) << label.toStdString();
        at = found;
    }
    // The load's own marks come from the worker, between opening the database and taking the games.
    EXPECT_GT(labels.indexOf("games loaded") - labels.indexOf("database opened"), 1);
}

TEST(StartUp, SortAndFirstRunSettings)
{
    // Without the sort_v marks a stored column 6 goes back to 0. With all four marks the setting
    // is kept, but 9 still shows as column 0, while 4 is used as it is. The name tag decides
    // whether "tag" is among the first-run steps: "Bob" leaves only "map", while "B07" or no tag
    // gives "tag map". A setup_todo that is present but empty stays empty.
    struct Case {
        const char* settings;
        const char* sortCol;
        int column;
        const char* todo;
    } const cases[] = {
        {"", "0", 0, "tag map"},
        {"sort_col=6\nsort_desc=1\nnametag=Bob\n", "0", 0, "map"},
        {"sort_v43=1\nsort_v230=1\nsort_v292=1\nsort_v338=1\nsort_col=9\nnametag=B07\n", "9", 0, "tag map"},
        {"sort_v43=1\nsort_v230=1\nsort_v292=1\nsort_v338=1\nsort_col=4\nsetup_todo=\n", "4", 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // A new shell for each case, so that marks and settings written by one start do not reach
        // the next.
        ShellFixture shell;
        shell.Settings(c.settings);
        shell.Open();
        ASSERT_TRUE(shell.WaitFor([&] { return shell.Controller().Ready(); }));
        EXPECT_EQ(shell.Controller().Results().SortColumn(), c.column);
        // The fallback "<unset>" keeps a missing key apart from a stored empty value, which the
        // last case expects for setup_todo.
        EXPECT_EQ(Prefs::Read("sort_col", "<unset>"), c.sortCol);
        EXPECT_EQ(Prefs::Read("setup_todo", "<unset>"), c.todo);
        // The first two cases begin without this mark, so reading "1" shows that the start itself
        // writes it.
        EXPECT_EQ(Prefs::Read("sort_v338", ""), "1");
    }
}

TEST(StartUp, WithoutAnyCatalogueTheChainGoesOn)
{
    // No starter is written and the service answers 404, so there is no source for a list. Ready
    // must still come, with a null catalogue and the reason on the status line.
    ShellFixture shell;
    shell.standIn.SetRule("/api/", {404, 0, QByteArray(), 0});
    shell.Open();
    MainController& controller = shell.Controller();
    ASSERT_TRUE(shell.WaitFor([&] { return controller.Ready() && controller.Splash().Fraction() == -1.0; }));
    EXPECT_FALSE(controller.Cat());
    EXPECT_EQ(controller.Shell().StatusText(),
        "Can't reach Pelloquin Online (server answered 404) and there is no saved game list yet.");
}

// A starter game list that could not be copied at a first start is said with why, also once the
// service cannot be reached.
TEST(StartUp, AStarterThatCannotBeCopiedIsSaid)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.standIn.SetRule("/api/", {404, 0, QByteArray(), 0});
    // The fault matches on the ending with its slash, so it hits the saved list in UserData but
    // not Data/pelloquin-starter.sqlite. It is set before Open because the copy is made during the
    // start.
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("/pelloquin.sqlite"); });
    shell.Open();
    MainController& controller = shell.Controller();
    ASSERT_TRUE(shell.WaitUntilStarted());
    EXPECT_FALSE(controller.Cat());
    EXPECT_EQ(controller.Shell().StatusText(),
        "Can't reach Pelloquin Online (server answered 404). The starter game list could not be copied: the "
        "write failed half-way.");
    // A failed copy must leave no partial file under the saved list's name, where a later start
    // would take it for a real list.
    EXPECT_FALSE(QFileInfo::exists(shell.folder.File("UserData/pelloquin.sqlite")));
}

// The small catalogue with its configurations read through a view that never ends.
CatalogueFixture EndlessConfigs()
{
    // The real rows stay in real_configs, and the view joins them with a counter that has no
    // limit. A reader gets valid rows with the right columns and never reaches the end, so only a
    // limit or a cancel in the loader can stop it.
    return SmallCatalogue()
        .Statement("ALTER TABLE configs RENAME TO real_configs")
        .Statement("CREATE VIEW configs AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                   "SELECT c.* FROM n, real_configs AS c");
}

TEST(StartUp, ALocalCatalogueThatCannotBeLoadedIsSetAsideForTheStarter)
{
    // The first local list holds one game more than the starter's eight, so a count of 8 below
    // shows that the starter was loaded and not the damaged list.
    const struct {
        const char* what;
        CatalogueFixture local;
    } cases[] = {
        {"damaged but with rows",
            SmallCatalogue().Game(90, "Turrican II").Statement("DROP TABLE attributes")},
        {"configurations that never end", EndlessConfigs()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellFixture shell;
        shell.WriteStarter(SmallCatalogue());
        QDir().mkpath(shell.folder.File("UserData"));
        ASSERT_TRUE(c.local.Write(shell.folder.File("UserData/pelloquin.sqlite")));
        // Read before Open, since the start renames or replaces this file. The bytes are compared
        // with the copy set aside.
        const QByteArray unreadable = shell.folder.Read("UserData/pelloquin.sqlite");
        // Offline: no download mends the list.
        shell.standIn.SetRule("/api/", {404, 0, QByteArray(), 0});
        shell.Open();
        MainController& controller = shell.Controller();
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(controller.Cat());
        EXPECT_EQ(controller.Cat()->Games.size(), 8);
        EXPECT_EQ(shell.folder.Read("UserData/pelloquin.sqlite"),
            shell.folder.Read("Data/pelloquin-starter.sqlite"));
        EXPECT_EQ(shell.folder.Read("UserData/pelloquin.sqlite.unreadable"), unreadable);
    }
}

// A file SQLite keeps beside the saved game list that is not its own regular file is named on the
// status line of an offline start, and of one the service finds up to date; the saved list is neither
// set aside nor replaced by the older starter.
TEST(StartUp, ARefusedSideFileIsNamedAndTheSavedGameListKept)
{
    // Three kinds of thing that exist under a side file's name without being a regular file. The
    // device is a link to /dev/null, as making a device node needs special rights.
    enum Kind { Fifo, Folder, Device };
    const struct {
        const char* ending;
        Kind kind;
        int answer; // the service's answer to the check for a new list
    } cases[]
        = {{"-journal", Fifo, 404}, {"-wal", Folder, 404}, {"-shm", Device, 404}, {"-journal", Folder, 304}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        ShellFixture shell;
        shell.WriteStarter(SmallCatalogue());
        QDir().mkpath(shell.folder.File("UserData"));
        const QString local = shell.folder.File("UserData/pelloquin.sqlite");
        // The extra game and the later date make the saved list differ from the starter, so a
        // replacement would show in the byte comparison below.
        ASSERT_TRUE(SmallCatalogue()
                        .Game(90, "Turrican II")
                        .Statement("UPDATE local_info SET info_value = '2026-06-01T00:00:00Z'")
                        .Write(local));
        const QByteArray saved = shell.folder.Read("UserData/pelloquin.sqlite");
        // SQLite names its side files by adding the ending to the database's full name, as in
        // pelloquin.sqlite-wal.
        const QString side = local + c.ending;
        switch (c.kind) {
        case Fifo:
            ASSERT_TRUE(MakeFifo(side));
            break;
        case Folder:
            ASSERT_TRUE(QDir().mkdir(side));
            break;
        case Device:
            ASSERT_TRUE(QFile::link("/dev/null", side));
            break;
        }
        shell.standIn.SetRule("/api/", {c.answer, 0, QByteArray(), 0});
        shell.Open();
        MainController& controller = shell.Controller();
        ASSERT_TRUE(shell.WaitUntilStarted());
        EXPECT_FALSE(controller.Cat());
        const QString refused = "the saved game list cannot be opened: pelloquin.sqlite"
            + QString::fromLatin1(c.ending) + " is not a regular file.";
        // With 304 the service was reached, so the refusal stands alone as a sentence: mid(1)
        // drops the small "t" and a capital is put before "he saved game list". With 404 the same
        // text follows "and" unchanged.
        EXPECT_EQ(controller.Shell().StatusText(),
            c.answer == 304 ? "T" + refused.mid(1)
                            : "Can't reach Pelloquin Online (server answered 404) and " + refused);
        EXPECT_EQ(shell.folder.Read("UserData/pelloquin.sqlite"), saved);
        EXPECT_FALSE(QFileInfo::exists(local + ".unreadable"));
        // The refused thing itself must also be left in place, neither deleted nor replaced by a
        // regular file.
        EXPECT_TRUE(QFileInfo(side).exists() && !QFileInfo(side).isFile());
    }
}

TEST(StartUp, AQuitStopsALoadInFlight)
{
    ShellFixture shell;
    // Many value rows, so that the load takes a while.
    shell.WriteStarter(SmallCatalogue().Statement(
        "INSERT INTO config_values SELECT 11, 99, NULL, x, NULL FROM (WITH RECURSIVE n(x) AS "
        "(SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 2000000) SELECT x FROM n)"));
    shell.Open();
    MainController& controller = shell.Controller();
    ASSERT_TRUE(shell.WaitFor([&] { return controller.Catalogue().Loading(); }));
    // Runs the event loop a little longer, so that the quit meets a load well under way and not
    // one just begun.
    QTest::qWait(50);
    // The quit is queued because quit() has no effect before exec() runs; the timer fires once the
    // loop has started.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    QElapsedTimer clock;
    clock.start();
    QFuture<CatalogLoadResult> load = controller.Catalogue().LoadFuture();
    load.waitForFinished();
    // The clock starts after the loop has ended, so this measures only how long the worker takes
    // to notice the cancel. Cancelled and without a result tells a stopped load from one that
    // simply finished in time.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_TRUE(load.isCanceled());
    EXPECT_EQ(load.resultCount(), 0);
}

TEST(StartUp, TheProgramStartsAndQuitsWithALocalCatalogueThatNeverEnds)
{
    ProgramFolder folder;
    const StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELLOQUIN_BUILD_DIR "/pelloquin"), folder.File("pelloquin")));
    QDir().mkpath(folder.File("Data"));
    QDir().mkpath(folder.File("UserData"));
    ASSERT_TRUE(SmallCatalogue().Write(folder.File("Data/pelloquin-starter.sqlite")));
    ASSERT_TRUE(EndlessConfigs().Write(folder.File("UserData/pelloquin.sqlite")));
    standIn.PutCatalogue(folder.Read("Data/pelloquin-starter.sqlite"));
    folder.Write("UserData/pelloquin-settings.ini",
        QStringLiteral("%1=%3\n%2=%3\n")
            .arg(QString::fromLatin1(Net::ServiceBaseKey), QString::fromLatin1(Net::SiteBaseKey),
                standIn.Base())
            .toUtf8());
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program open its windows without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The program is told to quit 1.5 seconds in, while the wait below allows 30. A load that held
    // up the exit would use up that time and fail the test.
    environment.insert("PELLOQUIN_QUIT_AFTER_MS", "1500");
    // Its lock, socket and request files go into a folder of the test's own, short enough for the
    // socket's name and, as Qt takes a runtime folder, one that only its owner may enter.
    const ShortFolder runtime;
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    // With the distribution's fs-uae on this computer, the copy's FS-UAE folder is the test's own.
    environment.insert("FS_UAE_BASE_DIR", folder.File("FS-UAE"));
    run.setProcessEnvironment(environment);
    run.start(folder.File("pelloquin"), {});
    const bool ended = run.waitForFinished(30'000);
    // Killed and reaped before the assertion can leave the test, so that no process outlives its
    // folder or the QProcess that owns it.
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the program stayed alive";
    // Checked along with the exit code because that code means something only after a normal exit,
    // not after a crash.
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.File("UserData/pelloquin.sqlite.unreadable")));
    EXPECT_EQ(folder.Read("UserData/pelloquin.sqlite"), folder.Read("Data/pelloquin-starter.sqlite"));
}

TEST(StartUp, UpdateFrontIsResetWhenTheSplashEnds)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.Settings("update_front=1\n");
    shell.Open();
    ASSERT_TRUE(shell.WaitFor(
        [&] { return shell.Controller().Splash().Fraction() == -1.0 && shell.Controller().Ready(); }));
    // The fallback is empty, so "0" shows that the setting was written back and not merely
    // removed.
    EXPECT_EQ(Prefs::Read("update_front", ""), "0");
}

} // namespace
