// Starting a game of the starter catalogue as a newcomer does, with the stand-in as the maker's site:
// its configuration comes from the site and reaches FS-UAE, or the missing disks are named.

#include "QuickWatch.h"
#include "SiteRun.h"

#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/shell/Browser.h"
#include "support/AnswerBox.h"
#include "support/FsuaeFolder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace running_site_test {

class RunningSite : public testing::Test {
protected:
    RunningSite() { fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE)); }

    void SetUp() override
    {
        // The settings must be written before the window opens below, or it would start without
        // this FS-UAE folder.
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\n");
        ASSERT_NO_FATAL_FAILURE(PrepareSiteRun(shell, QStringLiteral("Lemmings")));
        run = std::make_unique<RunBases>(shell.standIn.Base());
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    void TearDown() override { run.reset(); }

    // Picks the game of this name in the list and presses the start button.
    void StartGame(const QString& name) const
    {
        // A fatal failure inside a helper returns from that helper alone. The wrapper stops here
        // too, so the click cannot start whichever game happened to be current.
        ASSERT_NO_FATAL_FAILURE(PickGame(name));
        QTest::mouseClick(shell.Controller().Ui().ActionButton, Qt::LeftButton);
    }

    void PickGame(const QString& name) const
    {
        // Rows without a game give a null pointer and are passed over. The loop does not stop at a
        // match, so with two rows of the same name the later one would end up current.
        MainController& c = shell.Controller();
        ListBox& list = *c.Ui().GameList;
        for (int row = 0; row < list.RowCount(); ++row) {
            const CatGamePtr game = ResultRows::GameAt(&list, row);
            if (game && game->Name == name)
                list.setCurrentItem(list.topLevelItem(row));
        }
        // Setting the list's current item is not enough: the controller must have followed the
        // selection, because the start button works on its current game.
        ASSERT_TRUE(c.CurrentGame() && c.CurrentGame()->Name == name);
        ASSERT_TRUE(c.Ui().ActionButton->isVisible());
    }

    // The configurations the fake launcher was started on.
    QStringList Launched() const
    {
        // The names come sorted by name, not by time, so a caller finds a new launch by comparing
        // with a list taken earlier.
        return QDir(fsuae.FakeLog()).entryList({QStringLiteral("launcher-*.fs-uae")}, QDir::Files);
    }

    // Answers the next question with OK while `asked` is empty, keeping its texts there.
    static void AnswerOk(QTimer& poll, QString& asked)
    {
        // A modal question holds up the test's own code, but timers still fire in its event loop,
        // so the answer comes from there. The lambda keeps references to the caller's `asked`,
        // which must therefore outlive the timer: callers declare it first.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Once a question's texts are kept, further boxes are left alone until the caller
            // clears `asked`.
            if (!box || !asked.isEmpty())
                return;
            asked = box->text() + QLatin1Char('\n') + box->informativeText();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QLatin1String("OK"))
                    button->click();
            }
        });
        poll.start(10);
    }

    // Compares the whole path, leading slash included, so a request for another version's
    // configuration does not count.
    bool AskedFor(const QString& path) const
    {
        for (const StandInRequest& request : shell.standIn.Requests()) {
            if (request.path == path)
                return true;
        }
        return false;
    }

    // Members go in reverse order, so the window is destroyed before the folder holding the
    // programs it starts.
    FsuaeFolder fsuae;
    ShellFixture shell;
    std::unique_ptr<RunBases> run;
};

// Each version's files, put where the missing-files dialog says, are what the written configuration
// boots: the first floppy in drive 0, a WHDLoad version's hard drive.
TEST_F(RunningSite, TheSitesConfigurationsBootWhatIsPutWhereTheDialogSays)
{
    QuickWatch quick;
    QString asked;
    QTimer poll;
    AnswerOk(poll, asked);
    struct Case {
        QString game;
        QString status;
        QStringList missing; // as the dialog names them
        QByteArray head; // the written configuration begins so
        QByteArray drive; // and holds this line
    };
    // The dialog and the configuration name the same thing differently: "Hard Drives/Lemmings" is
    // missing, yet the drive line says just "Lemmings". The ADF version misses two disks, of which
    // the first must be in drive 0.
    const Case cases[] = {
        {"Lemmings (WHD)", "Starting Lemmings in FS-UAE...", {"Hard Drives/Lemmings"},
            "[fs-uae]\r\n# Lemmings (WHD)\r\namiga_model = A1200\r\n", "\r\nhard_drive_0 = Lemmings\r\n"},
        {"Lemmings (ADF)", "Starting Lemmings (ADF) in FS-UAE...",
            {"Floppies/Lemmings Disk 1.adf", "Floppies/Lemmings Disk 2.adf"},
            "[fs-uae]\r\n# Lemmings (ADF)\r\namiga_model = A500\r\n",
            "\r\nfloppy_drive_0 = Lemmings Disk 1.adf\r\n"},
    };
    MainController& c = shell.Controller();
    // Inside this loop `run` is the case and hides the fixture's member of that name.
    for (const Case& run : cases) {
        SCOPED_TRACE(run.game.toStdString());
        asked.clear();
        ASSERT_NO_FATAL_FAILURE(StartGame(run.game));
        // The blank lines on both sides tie down the whole list: one name too many or too few
        // breaks the match.
        ASSERT_TRUE(asked.contains("\n\n" + run.missing.join('\n') + "\n\n")) << qPrintable(asked);
        // A WHDLoad hard drive is a folder, so it is made by writing a file inside it. A floppy is
        // a plain file.
        for (const QString& entry : run.missing) {
            if (entry.startsWith("Hard Drives/"))
                fsuae.WriteFsuae(entry + "/S/Startup-Sequence", "game\n");
            else
                fsuae.WriteFsuae(entry, "disk");
        }
        // The first case leaves its launch file behind, so the second case needs the earlier names
        // to tell its own launch apart.
        const QStringList before = Launched();
        asked.clear();
        ASSERT_NO_FATAL_FAILURE(StartGame(run.game));
        // Had the second start asked again, the poll would have answered and left the texts here.
        EXPECT_EQ(asked, "");
        EXPECT_EQ(c.Shell().StatusText(), run.status);
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return Launched().size() > before.size(); }))
            << qPrintable(c.Shell().StatusText());
        QString written;
        for (const QString& name : Launched()) {
            if (!before.contains(name))
                written = name;
        }
        QFile given(fsuae.FakeLog() + QLatin1Char('/') + written);
        ASSERT_TRUE(given.open(QIODevice::ReadOnly));
        const QByteArray text = given.readAll();
        EXPECT_TRUE(text.startsWith(run.head)) << text.left(200).data();
        EXPECT_TRUE(text.contains(run.drive)) << text.data();
        // The next case's start needs an idle window, so this launch has to be over first.
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !c.Running().EmuBusy(); }));
    }
}

// A game whose configuration could not be downloaded for its notes gets them from the start that
// downloads it.
TEST_F(RunningSite, TheStartGivesTheNotesAFailedDownloadLeftOut)
{
    shell.standIn.Put(
        "configs/multi-player/Lemmings_WHD.fs-uae", "[fs-uae]\namiga_model = A1200\nntsc_mode = 1\n");
    // The rule fails one request. Selecting the game uses it up with the download for the notes,
    // and the start's own download then gets the configuration put above.
    StandInRule failing;
    failing.status = 500;
    failing.times = 1;
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/configs/multi-player/Lemmings_WHD.fs-uae"), failing));
    MainController& c = shell.Controller();
    ASSERT_NO_FATAL_FAILURE(PickGame(QStringLiteral("Lemmings (WHD)")));
    // Pressing start before the notes' request is over could let the start meet the failure
    // instead.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !c.GamePageView().NotesPending(); }));
    const QLatin1String ntscNote("Runs in NTSC mode.");
    // Shows that the note is absent before the start, so finding it later proves that the start
    // added it.
    ASSERT_FALSE(c.Ui().NotesArea->toPlainText().contains(ntscNote));
    QTest::mouseClick(c.Ui().ActionButton, Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); }))
        << qPrintable(c.Shell().StatusText());
    EXPECT_TRUE(c.Ui().NotesArea->toPlainText().contains(ntscNote))
        << qPrintable(c.Ui().NotesArea->toPlainText());
}

// The disks are never put in place here, so the start must end at the dialog.
TEST_F(RunningSite, MissingDisksAreNamedInsteadOfADownloadFailure)
{
    QString asked;
    QTimer poll;
    AnswerOk(poll, asked);
    ASSERT_NO_FATAL_FAILURE(StartGame(QStringLiteral("Lemmings (ADF)")));
    MainController& c = shell.Controller();
    EXPECT_EQ(c.Shell().StatusText(), "Files missing: this game needs downloadable content (see its notes).");
    EXPECT_TRUE(asked.startsWith("This game needs files that are not on this computer.\n"))
        << qPrintable(asked);
    EXPECT_TRUE(asked.contains("\n\nFloppies/Lemmings Disk 1.adf\nFloppies/Lemmings Disk 2.adf\n\n"))
        << qPrintable(asked);
    // The configuration was asked for at the site, so the refusal comes from the missing disks and
    // not from a skipped download.
    EXPECT_TRUE(AskedFor(QStringLiteral("/configs/multi-player/Lemmings_ADF.fs-uae")));
    EXPECT_FALSE(c.Running().EmuBusy());
    EXPECT_TRUE(Launched().isEmpty());
}

// Without a file manager, "Open the folder" shows the folder's path to copy.
TEST_F(RunningSite, WithoutAFileManagerTheMissingFilesFolderIsShown)
{
    QStringList tried;
    // Returning false plays a desktop that cannot open the folder, while `tried` records what was
    // handed over.
    Browser::SetOpenerForTest([&tried](const QUrl& url) {
        tried.append(url.toLocalFile());
        return false;
    });
    // Runs on an early return from a failed assertion as well, so the opener, which refers to the
    // local `tried`, does not outlast this test.
    const auto desktop = qScopeGuard([] { Browser::SetOpenerForTest({}); });
    // The pointer turns null if the timer is deleted earlier, and deleting null does nothing, so
    // the guard below works whether or not the box came.
    const QPointer<QTimer> answer = AnswerNextBox(QStringLiteral("Open the folder"));
    const auto stopAnswering = qScopeGuard([answer] { delete answer.data(); });
    ASSERT_NO_FATAL_FAILURE(StartGame(QStringLiteral("Lemmings (ADF)")));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !tried.isEmpty(); }));
    const QString floppies = fsuae.Fsuae() + QStringLiteral("/Floppies");
    // One attempt is expected, on the folder that holds both disks and not on a disk itself.
    EXPECT_EQ(tried, QStringList{floppies});
    const QDialog* shown = Browser::Unopened();
    ASSERT_TRUE(shown && shown->isVisible());
    const auto* field = shown->findChild<QLineEdit*>(QStringLiteral("address"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QDir::toNativeSeparators(floppies));
    // The dialog stays open after the start has returned, so the test closes it.
    Browser::Unopened()->close();
}

} // namespace running_site_test
