#include "core/LocalDB.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "support/FileSizeLimit.h"
#include "support/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Reads through LocalDB with the small-file limit, which is enough for the tiny catalogues built
// here.
QByteArray FileBytes(const QString& file)
{
    return LocalDB::ReadAll(file, LocalDB::kSmallFileMost);
}

// The starter catalogue, and a newer one with one more game.
CatalogueFixture Newer()
{
    // Game 90 is not in the starter, so the count alone tells which list is loaded: 8 for the
    // starter, 9 for this one.
    return SmallCatalogue()
        .Game(90, "Turrican II")
        .Statement("UPDATE local_info SET info_value = '2099-01-01' WHERE info_key = 'built_at_utc'");
}

class CatalogCheck : public testing::Test {
protected:
    // The starter is written before prepare runs, so prepare may read
    // Data/pelloquin-starter.sqlite and serve it back. An ASSERT that fails in here leaves only
    // this helper, not the test that called it.
    void StartWith(const std::function<void(ShellFixture&)>& prepare)
    {
        shell.WriteStarter(SmallCatalogue());
        prepare(shell);
        shell.Open();
        // Cat() may be used without a null check once these two waits have passed. They do not
        // promise that a newer list has replaced the starter; a test that expects one waits for
        // its game count.
        ASSERT_TRUE(shell.WaitFor([&] { return Controller().Ready() && !Controller().SplashWaiting(); }));
        ASSERT_TRUE(shell.WaitFor([&] { return !Controller().Catalogue().Loading(); }));
    }

    MainController& Controller() { return shell.Controller(); }
    QString Local() const { return shell.folder.File("UserData/pelloquin.sqlite"); }

    ShellFixture shell;
};

TEST_F(CatalogCheck, UnchangedCatalogueIsAnswered304AndKept)
{
    StartWith(
        [](ShellFixture& s) { s.standIn.PutCatalogue(s.folder.Read("Data/pelloquin-starter.sqlite")); });
    EXPECT_EQ(Controller().Shell().StatusText(), "Game list is up to date.");
    // Other parts of the window (statistics, pictures) may ask the service too.
    QList<StandInRequest> checks = shell.standIn.Requests();
    // Keeps only the list checks, told by their exact query; a changed version in the query has to
    // be changed here as well.
    checks.removeIf([](const StandInRequest& request) { return request.query != "action=database&v=1.0.2"; });
    ASSERT_FALSE(checks.isEmpty());
    // The tag is the MD5 of the saved file as text, and the double quotes around it are part of an
    // HTTP entity tag.
    EXPECT_EQ(checks.last().Header("If-None-Match"),
        '"' + LocalDB::FileMD5(Local(), LocalDB::kCatalogueMost).toLatin1() + '"');
    EXPECT_EQ(checks.last().Header("Accept-Encoding"), "identity");
    EXPECT_EQ(Controller().Cat()->Games.size(), 8);
    // The pattern matches any name that begins with "download", so a partly written file is found
    // whatever its ending.
    EXPECT_EQ(QDir(shell.folder.File("UserData")).entryList({"download*"}, QDir::Files | QDir::Hidden),
        QStringList())
        << "an answer without a catalogue leaves no file";
}

TEST_F(CatalogCheck, NewerCatalogueReplacesTheLocalOneAndIsLoaded)
{
    // Declared outside the lambda because the bytes are made during StartWith and compared after
    // it.
    QByteArray newer;
    StartWith([&](ShellFixture& s) {
        Newer().Write(s.folder.File("newer.sqlite"));
        newer = s.folder.Read("newer.sqlite");
        s.standIn.PutCatalogue(newer);
    });
    // Cat() is tested first because it can be null while no list is loaded. Nine games can only
    // come from the download.
    ASSERT_TRUE(shell.WaitFor([&] { return Controller().Cat() && Controller().Cat()->Games.size() == 9; }));
    EXPECT_EQ(Controller().Shell().StatusText(), "Game list updated from Pelloquin Online.");
    // The saved file equals the served one byte for byte: the download itself is kept, not a
    // rewritten copy of its contents.
    EXPECT_EQ(FileBytes(Local()), newer);
}

TEST_F(CatalogCheck, ADownloadIsKeptOnDiskWhateverItsBuildTime)
{
    // Both catalogues carry the extra game and differ from the starter in their build time, so a
    // rule that compared dates would keep 8 games and fail the wait below.
    const struct {
        const char* what;
        const char* statement;
    } cases[] = {
        {"built before the starter",
            "UPDATE local_info SET info_value = '2000-01-01' WHERE info_key = 'built_at_utc'"},
        {"with no build time", "DELETE FROM local_info"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        SmallCatalogue()
            .Game(90, "Turrican II")
            .Statement(c.statement)
            .Write(fresh.folder.File("older.sqlite"));
        const QByteArray older = fresh.folder.Read("older.sqlite");
        fresh.standIn.PutCatalogue(older);
        fresh.Open();
        MainController& controller = fresh.Controller();
        ASSERT_TRUE(fresh.WaitFor([&] { return controller.Cat() && controller.Cat()->Games.size() == 9; }));
        // The new games can be in place before loading and the splash have finished, so the status
        // text is read only after this second wait.
        ASSERT_TRUE(
            fresh.WaitFor([&] { return !controller.Catalogue().Loading() && !controller.SplashWaiting(); }));
        EXPECT_EQ(controller.Shell().StatusText(), "Game list updated from Pelloquin Online.");
        EXPECT_EQ(FileBytes(fresh.folder.File("UserData/pelloquin.sqlite")), older);
        // The next check finds the list on disk current.
        controller.CheckForNewDatabase();
        // Asked() is the number of the latest check and Answered() that of the latest one settled;
        // they are equal when no check is open.
        ASSERT_TRUE(fresh.WaitFor(
            [&] { return controller.Catalogue().Answered() == controller.Catalogue().Asked(); }));
        // Had the check gone by build time, the older or undated list would be fetched again; it
        // goes by the saved file's contents, so the second check finds nothing new.
        EXPECT_EQ(controller.Shell().StatusText(), "Game list is up to date.");
        EXPECT_EQ(controller.Cat()->Games.size(), 9);
    }
}

TEST_F(CatalogCheck, AnEndlessDownloadIsRefusedAndLeavesNoFile)
{
    // The limit is a static shared by the whole test program. The guard puts it back even when an
    // ASSERT returns early.
    const auto restore
        = qScopeGuard([saved = DbDownloader::replyLimit] { DbDownloader::replyLimit = saved; });
    // 256 * 1024 is 262144, the number the status text below has to show.
    DbDownloader::replyLimit = 256 * 1024;
    // The second pass selects curl in the settings, so the limit is tested there too.
    for (const char* settings : {"", "http=curl\n"}) {
        SCOPED_TRACE(settings);
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        fresh.Settings(settings);
        fresh.standIn.SetRule("/api/", {200, 0, std::nullopt, 0, 20'000});
        fresh.Open();
        MainController& controller = fresh.Controller();
        ASSERT_TRUE(fresh.WaitFor([&] { return controller.Ready() && !controller.SplashWaiting(); }));
        // A refused download also settles its check, so this wait ends although no list arrived.
        ASSERT_TRUE(fresh.WaitFor(
            [&] { return controller.Catalogue().Answered() == controller.Catalogue().Asked(); }));
        EXPECT_EQ(controller.Shell().StatusText(),
            "Offline: showing the saved game list (the reply is longer than 262144 bytes).");
        ASSERT_TRUE(controller.Cat());
        EXPECT_EQ(controller.Cat()->Games.size(), 8);
        EXPECT_EQ(QDir(fresh.folder.File("UserData")).entryList({"download*"}, QDir::Files | QDir::Hidden),
            QStringList());
    }
}

// A full disk (a file-size limit) cuts the download short: no file is left, and even a quiet check
// says why the saved game list stays. (curl sets its own file-size limit, so only the platform's
// client can be cut short this way here.)
TEST_F(CatalogCheck, ADownloadCutShortByAFullDiskSaysSoAndLeavesNoFile)
{
    // The first check must end with nothing new, so that the check made under the size limit is
    // the only one that downloads.
    StartWith(
        [](ShellFixture& s) { s.standIn.PutCatalogue(s.folder.Read("Data/pelloquin-starter.sqlite")); });
    CatalogueUpdates& updates = Controller().Catalogue();
    // Written before the limit is set, or the limit would cut this file short as well.
    Newer().Write(shell.folder.File("newer.sqlite"));
    shell.standIn.PutCatalogue(shell.folder.Read("newer.sqlite"));
    bool checked = false;
    bool answered = false;
    {
        // The limit covers only the check and the wait in which its reply is written. The results
        // go into variables, so that the assertions and their output come after the limit is
        // lifted.
        const FileSizeLimitScope fullDisk(4096);
        checked = updates.DbCheckNow();
        answered = shell.WaitFor([&] { return updates.Answered() == updates.Asked(); });
    }
    ASSERT_TRUE(checked);
    ASSERT_TRUE(answered);
    EXPECT_EQ(Controller().Shell().StatusText(),
        "There is not enough disk space for the new game list, so the saved one is kept.");
    EXPECT_EQ(Controller().Cat()->Games.size(), 8);
    EXPECT_EQ(QDir(shell.folder.File("UserData")).entryList({"download*"}, QDir::Files | QDir::Hidden),
        QStringList());
}

TEST_F(CatalogCheck, DamagedDownloadsAreRefusedAndTheSavedCatalogueKept)
{
    // The body is a function because two of the cases build their file inside the folder of the
    // fixture that will serve it.
    struct Case {
        const char* name;
        std::function<QByteArray(ShellFixture&)> body;
    } const cases[] = {
        {"not a database", [](ShellFixture&) { return QByteArray(5000, 'x'); }},
        {"a database the load cannot read",
            [](ShellFixture& s) {
                // A sound SQLite file that lacks one table: it opens as a database and fails only
                // when the load reads attributes.
                SmallCatalogue().Statement("DROP TABLE attributes").Write(s.folder.File("broken.sqlite"));
                return s.folder.Read("broken.sqlite");
            }},
        {"a database whose configurations never end",
            [](ShellFixture& s) {
                // The table is renamed first to free its name for the view. The view has the
                // columns of the real table but joins its rows to a counter without end, so
                // reading it to the last row would never finish. The load has to give up by itself
                // for this case to pass.
                SmallCatalogue()
                    .Game(90, "Turrican II")
                    .Statement("ALTER TABLE configs RENAME TO real_configs")
                    .Statement(
                        "CREATE VIEW configs AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                        "FROM n) SELECT c.* FROM n, real_configs AS c")
                    .Write(s.folder.File("endless.sqlite"));
                return s.folder.Read("endless.sqlite");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        fresh.standIn.PutCatalogue(c.body(fresh));
        fresh.Open();
        MainController& controller = fresh.Controller();
        ASSERT_TRUE(fresh.WaitFor([&] { return controller.Ready() && !controller.SplashWaiting(); }));
        ASSERT_TRUE(fresh.WaitFor([&] { return !controller.Catalogue().Loading(); }));
        EXPECT_EQ(controller.Shell().StatusText(),
            "The downloaded game list was damaged, so the saved one is kept.");
        ASSERT_TRUE(controller.Cat());
        EXPECT_EQ(controller.Cat()->Games.size(), 8);
        // The game count alone could come from memory; comparing the bytes shows that the saved
        // file is still the starter, so the next start finds a good list too.
        EXPECT_EQ(FileBytes(fresh.folder.File("UserData/pelloquin.sqlite")),
            fresh.folder.Read("Data/pelloquin-starter.sqlite"));
    }
}

TEST_F(CatalogCheck, UnansweredChecksAreAskedAgainOnceThenReported)
{
    // The whole set of times is copied and put back, though only one of them is changed.
    const auto restore = qScopeGuard([saved = CatalogueUpdates::times] { CatalogueUpdates::times = saved; });
    CatalogueUpdates::times.dbWatchdog = 400;
    // The status and counts below are read with no further wait, so the first check and its one
    // repeat have both run out by the time StartWith returns.
    StartWith([](ShellFixture& s) { s.standIn.SetRule("/api/", {0, 3000, std::nullopt, 0}); });
    EXPECT_TRUE(Net::ForceCurl());
    EXPECT_EQ(Controller().Catalogue().Retried(), 1);
    // The wording names 3 minutes even with the watchdog shortened above; the text does not follow
    // that value.
    EXPECT_EQ(Controller().Shell().StatusText(),
        "Offline: showing the saved game list (no answer after 3 minutes; try File > Update game list now).");
    // A check that was given up counts as settled, otherwise anything waiting for the two numbers
    // to meet would wait forever.
    EXPECT_EQ(Controller().Catalogue().Answered(), Controller().Catalogue().Asked());
    // The abandoned checks' late answers change nothing.
    QTest::qWait(3500);
    EXPECT_EQ(Controller().Shell().StatusText(),
        "Offline: showing the saved game list (no answer after 3 minutes; try File > Update game list now).");
}

TEST_F(CatalogCheck, AWatchdogJudgesOnlyItsOwnCheck)
{
    StartWith(
        [](ShellFixture& s) { s.standIn.PutCatalogue(s.folder.Read("Data/pelloquin-starter.sqlite")); });
    MainController& controller = Controller();
    // Keeps the number of the start-up check, which is already settled. The watchdog is then
    // called by hand with this old number while a newer check is open, and must neither end nor
    // repeat the newer one.
    const qint64 first = controller.Catalogue().Asked();
    controller.CheckForNewDatabase();
    controller.Catalogue().DbWatchdog(first);
    EXPECT_TRUE(controller.Catalogue().Asking());
    EXPECT_EQ(controller.Catalogue().Retried(), 0);
    // The newer check still ends by its own answer.
    ASSERT_TRUE(
        shell.WaitFor([&] { return controller.Catalogue().Answered() == controller.Catalogue().Asked(); }));
}

} // namespace
