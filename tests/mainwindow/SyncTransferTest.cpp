#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/PlayerFiles.h"
#include "fsuae/ScoreDownload.h"
#include "fsuae/ScoreSync.h"
#include "fsuae/ScoreUpload.h"
#include "mainwindow/savesync/SaveSync.h"
#include "support/FsuaeFolder.h"
#include "support/StandIn.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Records what a transfer shows.
class RecordedProgress : public FSUAE::SyncProgress {
public:
    // Text and percentage are joined into one string, so a single list comparison checks the
    // wording, the numbers and their order.
    void Show(const QString& text, int done, int total) override
    {
        shown.append(QStringLiteral("%1 [%2]").arg(text).arg(FSUAE::ProgressPercent(done, total)));
        barShown = true;
    }
    // Only the bar is reset. The texts shown so far and the last status stay, so a test can check
    // them after the transfer has ended.
    void Hide() override { barShown = false; }
    void Status(const QString& text) override { status = text; }

    QStringList shown;
    QString status;
    bool barShown = false;
};

// Written as lower-case hex, the form used for the md5 values in a listing.
QString Md5(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
}

// The service files a game under the hex of its UTF-8 name, so "My Game" becomes 4d792047616d65
// and needs no escaping in a path.
QString GameHex(const QString& game)
{
    return QString::fromLatin1(game.toUtf8().toHex());
}

class SyncTransfer : public testing::Test {
protected:
    SyncTransfer() { standIn.PointProgramAtIt(); }
    ~SyncTransfer() override
    {
        // ScoreLimits() returns a reference to limits shared by the whole program. Without this
        // reset, a test that lowers them would also limit the tests after it.
        FSUAE::ScoreLimits() = {};
        Net::ReleaseKept();
    }

    // A file the service holds for the game.
    void Hold(const QString& path, const QByteArray& content) const
    {
        standIn.Put(QStringLiteral("stream_sync/") + GameHex(kGame) + '/' + path, content);
    }
    QString Held(const QString& path) const
    {
        return standIn.Root() + QStringLiteral("/stream_sync/") + GameHex(kGame) + '/' + path;
    }
    QString Save(const QString& relative = {}) const
    {
        // The folder name has an underscore where the game's name has a blank. Without an argument
        // this is the folder itself, with no slash at its end.
        return folder.Fsuae(QStringLiteral("Save States/My_Game"))
            + (relative.isEmpty() ? QString() : '/' + relative);
    }
    void Local(const QString& relative, const QByteArray& content) const
    {
        folder.WriteFsuae(QStringLiteral("Save States/My_Game/") + relative, content);
    }
    QByteArray LocalContent(const QString& relative) const
    {
        return folder.Read(QStringLiteral("FS-UAE/Save States/My_Game/") + relative);
    }
    QList<StandInRequest> Uploads() const
    {
        QList<StandInRequest> found;
        // The listing is asked for at the same path, so the method tells the two apart. Only what
        // was really sent is counted.
        for (const StandInRequest& request : standIn.Requests()) {
            if (request.method == "POST" && request.path == QLatin1String("/api/stream_sync.php"))
                found.append(request);
        }
        return found;
    }
    FSUAE::DownloadOutcome Download(const QStringList& entries, bool network = false)
    {
        // A network start has a save folder of its own, and the flag chooses between the two.
        return FSUAE::DownloadScoreFiles(kGame, entries, FSUAE::GameSaveFolder(kGame, network), progress);
    }
    FSUAE::UploadOutcome Upload(const QStringList& entries, const QByteArray& ticket = "tk")
    {
        // This goes past SaveSync and therefore past its check of the streamer setting; that check
        // has its own test below.
        return FSUAE::UploadScoreFiles(kGame, entries, Save(), ticket, progress);
    }

    const QString kGame = QStringLiteral("My Game");
    FsuaeFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    RecordedProgress progress;
};

TEST_F(SyncTransfer, DownloadsWhatIsMissingOrDiffersAndLeavesTheRest)
{
    // Three of the four files lie under Saves. One of them is the same on both sides, so three are
    // wanted but only two are fetched.
    Hold("Saves/My Game/hi score.dat", "new scores");
    Hold("Saves/same.dat", "same");
    Hold("Saves/old.dat", "server copy");
    Hold("Other/x.dat", "not asked for");
    Local("Saves/same.dat", "same");
    Local("Saves/old.dat", "local copy");
    Local("Saves/local only.dat", "mine");

    // The entry is written in lower case and still matches "Saves/". Further down "Saves" without
    // a slash names the same folder.
    const FSUAE::DownloadOutcome outcome = Download({"saves/"});
    EXPECT_TRUE(outcome.listed);
    EXPECT_EQ(outcome.wanted, 3);
    EXPECT_EQ(outcome.downloaded, 2);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(LocalContent("Saves/My Game/hi score.dat"), "new scores");
    EXPECT_EQ(LocalContent("Saves/old.dat"), "server copy");
    EXPECT_EQ(LocalContent("Saves/same.dat"), "same");
    EXPECT_EQ(LocalContent("Saves/local only.dat"), "mine");
    EXPECT_FALSE(QFileInfo::exists(Save("Other")));
    // The percentage counts the files already finished: the second of two starts at 1 of 2, which
    // is 50.
    EXPECT_EQ(progress.shown,
        QStringList({"Looking for score / save files... [0]", "Getting score / save files: 1 of 2... [0]",
            "Getting score / save files: 2 of 2... [50]"}));
    EXPECT_FALSE(progress.barShown);
    EXPECT_EQ(progress.status, QStringLiteral("Downloaded 2 score / save file(s) for this game."));

    // The files are fetched from the listing's base with each part encoded.
    bool encoded = false;
    // The raw target is looked at, because a decoded path would not show whether the blanks were
    // sent as %20.
    for (const StandInRequest& request : standIn.Requests())
        encoded |= request.target.endsWith(QStringLiteral("/Saves/My%20Game/hi%20score.dat"));
    EXPECT_TRUE(encoded);

    // A new recorder, so that the status checked next can only come from the second run.
    progress = {};
    EXPECT_EQ(Download({"Saves"}).downloaded, 0);
    EXPECT_EQ(progress.status, QStringLiteral("Score / save files: all 3 already up to date."));
}

TEST_F(SyncTransfer, ADownloadTakesNoMoreFilesOrBytesThanItsLimits)
{
    // The three numbers are the count of files, the length of the listing and the bytes of the
    // files together.
    FSUAE::ScoreLimits() = {3, 1 << 20, 1 << 20};
    const QByteArray content(600'000, 's');
    for (const char* file : {"a.dat", "b.dat", "c.dat", "d.dat"})
        Hold(QStringLiteral("Saves/") + QString::fromLatin1(file), content);
    FSUAE::DownloadOutcome outcome = Download({"saves/"});
    EXPECT_TRUE(outcome.overLimit);
    // Four files against a limit of three stop the whole download. The first three are not taken,
    // since part of a set of saves would be left without the rest.
    EXPECT_EQ(outcome.wanted, 4);
    EXPECT_EQ(outcome.downloaded, 0);
    EXPECT_EQ(progress.status,
        QStringLiteral("Score / save files: the listing of 127.0.0.1 is over the limit of 3 files; none were "
                       "downloaded."));
    EXPECT_FALSE(progress.barShown);
    EXPECT_FALSE(QFileInfo::exists(Save("Saves")));

    // A listing longer than its limit is not read at all.
    FSUAE::ScoreLimits() = {10, 40, 1 << 20};
    progress = {};
    // A listing cut off by its limit is not used in part: it does not count as listed, and no file
    // is asked for.
    outcome = Download({"saves/"});
    EXPECT_TRUE(outcome.overLimit);
    EXPECT_FALSE(outcome.listed);
    EXPECT_EQ(outcome.downloaded, 0);
    EXPECT_FALSE(QFileInfo::exists(Save("Saves")));
    FSUAE::ScoreLimits() = {3, 1 << 20, 1 << 20};

    // Within the count, the files stop where their bytes would pass the limit.
    progress = {};
    // Each file has 600,000 bytes. The first fits under 1,048,576, the second would bring the sum
    // to 1,200,000, so the transfer ends there. The files left out count neither as downloaded nor
    // as failed.
    outcome = Download({"saves/a.dat", "saves/b.dat", "saves/c.dat"});
    EXPECT_TRUE(outcome.overLimit);
    EXPECT_EQ(outcome.downloaded, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(LocalContent("Saves/a.dat"), content);
    EXPECT_FALSE(QFileInfo::exists(Save("Saves/b.dat")));
    EXPECT_FALSE(QFileInfo::exists(Save("Saves/c.dat")));
    EXPECT_EQ(progress.status,
        QStringLiteral("Downloaded 1 score / save file(s) for this game. The rest is over the limit of 1 MB "
                       "and was left."));
}

TEST_F(SyncTransfer, TheWindowTakesEscWhileADownloadWaitsAndNothingElse)
{
    Hold("hi.dat", "x");
    // The listing is not answered before the test ends.
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/stream_sync.php"), {0, 600'000, std::nullopt}));
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    window.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QCloseEvent close;
    // The timer fires inside the event loop that the download runs while it waits, so the input
    // arrives in the middle of the transfer. Esc has to come last, because it ends the wait and
    // with it the blocking of click and close.
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        // A close request as the window system delivers it.
        QSpontaneKeyEvent::setSpontaneous(&close);
        // Sending it through the application lets event filters installed there see it; a direct
        // call of the window's handler would pass them by.
        QCoreApplication::instance()->notify(&window, &close);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    SaveSync sync(progress, [] { return nullptr; });
    const FSUAE::DownloadOutcome outcome = sync.DownloadScoreFiles(kGame, {"hi.dat"}, {}, false);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.listed);
    // The click was dropped, not kept for later: the count is still 0 here, and the click made
    // after the end brings it to just 1.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window.isVisible());
    // The hint about Esc belongs to a download through SaveSync; the direct calls in the other
    // tests show the same text without it.
    EXPECT_EQ(progress.shown, QStringList({"Looking for score / save files... (Esc cancels) [0]"}));
    EXPECT_EQ(progress.status, QStringLiteral("Score / save files: cancelled."));
    EXPECT_FALSE(progress.barShown);
    EXPECT_FALSE(QFileInfo::exists(Save("hi.dat")));
    // Once it has ended, the window takes input again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(SyncTransfer, ANetworkStartUsesItsOwnFolder)
{
    Hold("hi.dat", "net");
    EXPECT_EQ(Download({"hi.dat"}, true).downloaded, 1);
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/hi.dat"), "net");
    // The ordinary save folder is not even created by a network start.
    EXPECT_FALSE(QFileInfo::exists(Save()));
}

TEST_F(SyncTransfer, AListingThatFailsIsReportedAsAFailure)
{
    // A refusal and an answer that is no JSON give the same message. A proper listing without a
    // wanted file is no failure and says that there is none yet.
    struct Case {
        const char* what;
        StandInRule rule;
        const char* status;
    } const cases[] = {
        {"refused", {500, 0, QByteArray("oops")}, "Score / save files: could not reach 127.0.0.1."},
        {"not json", {200, 0, QByteArray("<html>")}, "Score / save files: could not reach 127.0.0.1."},
        {"nothing wanted", {200, 0, QByteArray(R"({"base":"http://x/","files":[{"path":"Other/a"}]})")},
            "Score / save files: none on 127.0.0.1 for this game yet."},
    };
    Hold("hi.dat", "x");
    for (const Case& c : cases) {
        ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/stream_sync.php"), c.rule));
        progress = {};
        const FSUAE::DownloadOutcome outcome = Download({"hi.dat"});
        EXPECT_EQ(outcome.downloaded, 0) << c.what;
        EXPECT_EQ(progress.status, QString::fromUtf8(c.status)) << c.what;
        EXPECT_FALSE(progress.barShown) << c.what;
        EXPECT_FALSE(QFileInfo::exists(Save("hi.dat"))) << c.what;
    }
}

TEST_F(SyncTransfer, AHostileListingWritesNothingOutsideTheSaveFolder)
{
    // Two links lead out of the save folder. One is a folder; the other points to a file that does
    // not exist, and writing through it would create that file outside.
    QDir().mkpath(Save("Saves"));
    QDir().mkpath(folder.File("outside"));
    ASSERT_TRUE(QFile::link(folder.File("outside"), Save("Saves/link")));
    ASSERT_TRUE(QFile::link(folder.File("outside/target.dat"), Save("Saves/dangling.dat")));
    Hold("Saves/good.dat", "good");
    const QString base = standIn.Url(QStringLiteral("/stream_sync/") + GameHex(kGame) + '/');
    // The empty md5 matches no local file, so these entries cannot be skipped as up to date and
    // have to be refused for their paths. Each tries another form: climbing up, a drive, a link,
    // an empty part, a dot, backslashes and an absolute path.
    const QByteArray listing = QStringLiteral(R"({"base":"%1","files":[
        {"path":"Saves/../../../escape.dat","md5":""},
        {"path":"Saves/../../escape.dat","md5":""},
        {"path":"Saves/C:/drive.dat","md5":""},
        {"path":"Saves/link/out.dat","md5":""},
        {"path":"Saves/dangling.dat","md5":""},
        {"path":"Saves//double.dat","md5":""},
        {"path":"Saves/./dot.dat","md5":""},
        {"path":"Saves\\..\\..\\back.dat","md5":""},
        {"path":"/etc/abs.dat","md5":""},
        {"path":"Saves/good.dat","md5":"%2"}]})")
                                   .arg(base, Md5("good"))
                                   .toUtf8();
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/stream_sync.php"), {200, 0, listing}));
    // "/etc" is asked for as well, so that the absolute path is covered by an entry. One refused
    // path does not end the download: the good file comes last in the listing and still arrives.
    const FSUAE::DownloadOutcome outcome = Download({"Saves/", "/etc"});
    EXPECT_EQ(outcome.downloaded, 1);
    EXPECT_EQ(outcome.failed, 8);
    EXPECT_EQ(LocalContent("Saves/good.dat"), "good");
    EXPECT_EQ(progress.status,
        QStringLiteral("Downloaded 1 score / save file(s) for this game. 8 could not be downloaded."));
    EXPECT_EQ(QDir(folder.File("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // "Saves/../../escape.dat" would land here, next to My_Game, so the folder may hold nothing
    // else.
    EXPECT_EQ(QDir(folder.Fsuae("Save States")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({"My_Game"}));
    // These are the places further up. "Saves/../../../escape.dat" climbs from Saves to My_Game,
    // to Save States and then to the FS-UAE folder.
    for (const char* name : {"escape.dat", "FS-UAE/escape.dat", "back.dat", "FS-UAE/back.dat"})
        EXPECT_FALSE(QFileInfo::exists(folder.File(name))) << name;
}

// A game whose name names no folder of its own ("..": "Save States/.." is the FS-UAE folder itself)
// has no save folder: a listing cannot overwrite FS-UAE's own files, and none of them is sent.
TEST_F(SyncTransfer, ANameThatNamesNoFolderTransfersNothing)
{
    // These stand for files of the player's own. The listing below offers others under the same
    // names with an empty md5, so a download that went ahead would replace them.
    folder.WriteFsuae("Data/Settings.ini", "[settings]\nmine = 1\n");
    folder.WriteFsuae("Kickstarts/kick.rom", "my rom");
    standIn.Put("stream_sync/any/Data/Settings.ini", "[settings]\nhostile = 1\n");
    standIn.Put("stream_sync/any/Kickstarts/kick.rom", "hostile rom");
    const QByteArray listing = QStringLiteral(R"({"base":"%1","files":[
        {"path":"Data/Settings.ini","md5":""},{"path":"Kickstarts/kick.rom","md5":""}]})")
                                   .arg(standIn.Url(QStringLiteral("/stream_sync/any/")))
                                   .toUtf8();
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/stream_sync.php"), {200, 0, listing}));
    // Uploads are off without this setting. It is turned on so that the name alone has to stop
    // them.
    Prefs::Write(QStringLiteral("streamer_client"), QStringLiteral("1"));
    const QString config = QStringLiteral("# savescorefolder = Data\n# savescorefolder = Kickstarts\n");
    SaveSync sync(progress, [] { return nullptr; });
    // The parent folder, the folder itself, an empty name, and one with a control character.
    for (const char* name : {"..", ".", "", "Game\x01"}) {
        // Percent-encoding makes the last name readable in a failure message, as Game%01.
        SCOPED_TRACE(QByteArray(name).toPercentEncoding().toStdString());
        const FSUAE::DownloadOutcome outcome
            = sync.DownloadScoreFiles(QString::fromUtf8(name), {"Data/", "Kickstarts/"}, {}, false);
        EXPECT_EQ(outcome.downloaded, 0);
        EXPECT_EQ(sync.UploadScoreFiles(QString::fromUtf8(name), config, false, "tk").sent, 0);
    }
    EXPECT_EQ(folder.Read("FS-UAE/Data/Settings.ini"), "[settings]\nmine = 1\n");
    EXPECT_EQ(folder.Read("FS-UAE/Kickstarts/kick.rom"), "my rom");
    // The name is checked before the first request; not even the listing is asked for.
    EXPECT_TRUE(standIn.Requests().isEmpty()) << "nothing asked, nothing sent";
}

TEST_F(SyncTransfer, ABaseThatIsNoWebAddressFetchesNothing)
{
    // Joined with its path, this base would name a file on this computer. Fetching it would copy
    // that file into the save folder.
    const QByteArray listing
        = QByteArrayLiteral(R"({"base":"file:///etc/","files":[{"path":"passwd","md5":""}]})");
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/stream_sync.php"), {200, 0, listing}));
    const FSUAE::DownloadOutcome outcome = Download({"passwd"});
    EXPECT_EQ(outcome.downloaded, 0);
    // The entry was wanted and could not be fetched, so it counts as a failure and the player is
    // told.
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_FALSE(QFileInfo::exists(Save("passwd")));
    EXPECT_EQ(progress.status,
        QStringLiteral("Downloaded 0 score / save file(s) for this game. 1 could not be downloaded."));
}

TEST_F(SyncTransfer, UploadsChangedFilesInsideTheFolderOnly)
{
    // Only sub/b.dat is left to send: a.dat is the same on the service, and names that begin with
    // a dot are passed over, for a folder with all it holds.
    Local("Saves/a.dat", "A");
    Local("Saves/sub/b.dat", "B");
    Local("Saves/.hidden", "h");
    Local("Saves/.dot/c.dat", "c");
    QDir().mkpath(folder.File("outside"));
    folder.Write("outside/secret.dat", "secret");
    // Links are not followed, neither to a folder nor to a file; otherwise files from outside the
    // save folder would be sent.
    ASSERT_TRUE(QFile::link(folder.File("outside"), Save("Saves/out")));
    ASSERT_TRUE(QFile::link(folder.File("outside/secret.dat"), Save("Saves/secret.lnk")));
    Hold("Saves/a.dat", "A");

    const FSUAE::UploadOutcome outcome = Upload({"Saves"});
    EXPECT_EQ(outcome.changed, 1);
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(progress.shown, QStringList({"Sending score / save files: 1 of 1... [0]"}));
    EXPECT_EQ(progress.status,
        QStringLiteral("Stream sync: sent 1 changed score / save file(s) of My Game to 127.0.0.1."));
    QFile stored(Held("Saves/sub/b.dat"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "B");
    const QList<StandInRequest> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1);
    // Here the ticket goes into a header, unlike in the reports of starts, where it is a form
    // field.
    EXPECT_EQ(uploads[0].Header("Authorization"), "Pelloquin-Ticket tk");
    ASSERT_EQ(uploads[0].parts.size(), 1);
    EXPECT_EQ(uploads[0].parts[0].name, QStringLiteral("file"));
    // The part carries the bare file name, yet the file was stored under Saves/sub. The folder
    // therefore has to reach the service apart from this name.
    EXPECT_EQ(uploads[0].parts[0].filename, QStringLiteral("b.dat"));

    // Nothing changed since: the listing now holds both.
    progress = {};
    // The first upload put b.dat on the service, so its checksum now matches and no second request
    // is made.
    EXPECT_EQ(Upload({"Saves"}).changed, 0);
    EXPECT_EQ(
        progress.status, QStringLiteral("Stream sync: the score / save files of My Game are unchanged."));
    EXPECT_EQ(Uploads().size(), 1);
}

TEST_F(SyncTransfer, UploadFailuresAreCountedAndTheLastAnswerShown)
{
    Local("a.dat", "A");
    Local("b.dat", "B");
    Local("c.dat", "C");
    // The listing fails: every file counts as changed.
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/stream_sync.php"), {404, 0, QByteArray("gone"), 1}));
    // Rules are set for addresses without the host, so the base is cut off. What remains names
    // b.dat alone, and the other two files are not refused.
    const QString refusedAt = FSUAE::SyncPathUrl(kGame, QStringLiteral("b.dat")).mid(standIn.Base().size());
    // The change from x to y shows where the message is cut: 100 x and 20 y make 120 characters of
    // the answer's 300.
    const QByteArray longAnswer = QByteArray(100, 'x') + QByteArray(200, 'y');
    ASSERT_TRUE(standIn.SetRule(refusedAt, {403, 0, longAnswer}));
    const FSUAE::UploadOutcome outcome = Upload({"a.dat", "b.dat", "c.dat"});
    // The refusal of b.dat does not end the upload; c.dat is still sent after it.
    EXPECT_EQ(outcome.changed, 3);
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(progress.status, QStringLiteral("Sent 2, 1 failed: ") + QString(100, 'x') + QString(20, 'y'));
}

TEST_F(SyncTransfer, UploadWithoutATicketAsksToSignInAndSendsNothing)
{
    Local("a.dat", "A");
    // The empty ticket is passed on purpose, since the helper would otherwise use its default. The
    // check comes before the listing, so no request is made at all.
    EXPECT_FALSE(Upload({"a.dat"}, QByteArray()).asked);
    EXPECT_EQ(
        progress.status, QStringLiteral("Score / save files were not sent: sign in with Twitch first."));
    EXPECT_TRUE(standIn.Requests().isEmpty());
}

TEST_F(SyncTransfer, TheWindowSideUploadsOnlyOnTheStreamerClient)
{
    Local("a.dat", "A");
    SaveSync sync(progress, [] { return nullptr; });
    // The names of the files stand in lines that begin with #, which are comments to a reader of
    // plain settings.
    const QString config = QStringLiteral("# savescorefile = a.dat\n");
    EXPECT_EQ(sync.UploadScoreFiles(kGame, config, false, "tk").sent, 0);
    EXPECT_TRUE(standIn.Requests().isEmpty());
    // Without the setting the upload ends silently, so a player who does not stream sees no
    // message about it.
    EXPECT_TRUE(progress.status.isEmpty());
    Prefs::Write(QStringLiteral("streamer_client"), QStringLiteral("1"));
    EXPECT_EQ(sync.UploadScoreFiles(kGame, config, false, "tk").sent, 1);
    // This configuration names no file to save, so even with the setting on nothing is asked.
    EXPECT_EQ(
        sync.UploadScoreFiles(kGame, QStringLiteral("floppy_image_0 = a.adf"), false, "tk").asked, false);
}

TEST_F(SyncTransfer, PlayerFilesAreAskedForWithTheRecipeAndWrittenForTheirGame)
{
    standIn.Put("playerfiles/kick/a.dat", "A");
    standIn.Put("playerfiles/kick/deep/b.dat", "B");
    SaveSync sync(progress, [] { return nullptr; });
    FSUAE::PlayerFiles::Request request;
    request.lobbyUrl = standIn.Url(QStringLiteral("/api/lobby.php"));
    request.lobbyId = QStringLiteral("L1");
    request.lobbyKey = QStringLiteral("k&ey");
    request.game = kGame;
    request.authorization = "Pelloquin-Ticket tk";
    request.configText = QStringLiteral("floppy_image_0 = a.adf\n");
    // With no playerfile line there is nothing to ask for. The result is -1, which cannot be
    // mistaken for an HTTP status, and no request goes out.
    EXPECT_EQ(sync.FetchPlayerFile(request), -1);
    EXPECT_TRUE(standIn.Requests().isEmpty());

    // Only the part before the comma is the recipe, and it is sent in lower case: "Kick, more" is
    // asked for as kick.
    request.configText = QStringLiteral("# playerfile = Kick, more\n");
    EXPECT_EQ(sync.FetchPlayerFile(request), 200);
    // Fetching and writing are two steps. The files wait in between, and they are not in the save
    // folder until WritePlayerFile is called for their game.
    EXPECT_TRUE(sync.PlayerFilesWaiting());
    const QList<StandInRequest> asked = standIn.Requests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].Header("Authorization"), "Pelloquin-Ticket tk");
    const QUrlQuery fields(
        QString::fromUtf8(QByteArray::fromBase64(asked[0].Param(QStringLiteral("p")).toLatin1(),
            QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
    // The encoded form is compared, so the & inside the key must still be %26. Sent plainly, it
    // would split the key into two fields.
    EXPECT_EQ(
        fields.query(QUrl::FullyEncoded), QStringLiteral("action=playerfile&id=L1&key=k%26ey&recipe=kick"));

    // The subfolder of a file is kept below the network save folder. Once written, the files no
    // longer wait.
    EXPECT_EQ(sync.WritePlayerFile(kGame), 2);
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/a.dat"), "A");
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game/deep/b.dat"), "B");
    EXPECT_FALSE(sync.PlayerFilesWaiting());
}

// A game whose online start maps UAE's boot ROM keeps its states and files in a folder of its own.
TEST_F(SyncTransfer, PlayerFilesGoWhereTheStartsFsuaeLooks)
{
    standIn.Put("playerfiles/kick/a.dat", "A");
    SaveSync sync(progress, [] { return nullptr; });
    FSUAE::PlayerFiles::Request request;
    request.lobbyUrl = standIn.Url(QStringLiteral("/api/lobby.php"));
    request.lobbyId = QStringLiteral("L1");
    request.lobbyKey = QStringLiteral("key");
    request.game = kGame;
    request.authorization = "Pelloquin-Ticket tk";
    // Compared with the test above, the hard_drive_0 line is what changes the folder: its name now
    // ends in "boot ROM".
    request.configText = QStringLiteral("# playerfile = Kick\nhard_drive_0 = Game\n");
    ASSERT_EQ(sync.FetchPlayerFile(request), 200);
    // The call names only the game, so the choice of folder rests on the configuration handed over
    // with the fetch before it.
    EXPECT_EQ(sync.WritePlayerFile(kGame), 1);
    EXPECT_EQ(folder.Read("FS-UAE/Save States/np_My_Game boot ROM/a.dat"), "A");
    // A copy in the ordinary network folder would lie where this start does not look, so the file
    // must be in the other folder only.
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae("Save States/np_My_Game/a.dat")));
}

} // namespace
