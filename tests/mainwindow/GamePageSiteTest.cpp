// The newcomer's site: the base addresses a run may be given without touching the settings, the
// catalogue's site addresses following them, and the starter catalogue's games showing the pictures
// and configuration notes the build drew for them.

#include "PagesFixture.h"
#include "SiteRun.h"

#include "catalogue/Catalog.h"
#include "catalogue/CatalogAddress.h"
#include "core/WebBase.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/results/ResultRows.h"

namespace {

TEST(GamePageSite, TheRunsBasesServeOnlyWhereTheSettingsNameNone)
{
    // Holds the settings file that Prefs::Write changes below and that the last check reads.
    ProgramFolder folder;
    const QString usual = QStringLiteral("https://files.pelloquin.example/");
    const QString picture = usual + QStringLiteral("game-images/L/Lemmings/Lemmings.png");
    EXPECT_EQ(Net::OnSite(picture, usual), picture); // no site base set: unchanged
    {
        // The bases hold for this block. The slash at the end is dropped, so joining a path later
        // does not double it.
        RunBases run(QStringLiteral("http://127.0.0.1:9/"));
        EXPECT_EQ(Net::ServiceBase(), QStringLiteral("http://127.0.0.1:9"));
        // OnSite swaps the usual front part of the address for the base and keeps the path.
        EXPECT_EQ(Net::OnSite(picture, usual),
            QStringLiteral("http://127.0.0.1:9/game-images/L/Lemmings/Lemmings.png"));
        // An address that does not begin with the usual site is returned as it is.
        EXPECT_EQ(Net::OnSite(QStringLiteral("https://other.example/x.png"), usual),
            QStringLiteral("https://other.example/x.png"));
        // A site base in the settings wins over the run's at once, even in the middle of a run.
        // The service base has no setting here and stays with the run's.
        Prefs::Write(QString::fromLatin1(Net::SiteBaseKey), QStringLiteral("https://mirror.example/"));
        EXPECT_EQ(Net::SiteBase(), QStringLiteral("https://mirror.example"));
        EXPECT_EQ(Net::OnSite(picture, usual),
            QStringLiteral("https://mirror.example/game-images/L/Lemmings/Lemmings.png"));
        EXPECT_EQ(Net::ServiceBase(), QStringLiteral("http://127.0.0.1:9"));
    }
    // Leaving the block ends the run's bases, and the default is back.
    EXPECT_EQ(Net::ServiceBase(), QString::fromLatin1(Net::DefaultServiceBase));
    // The run's bases are never written into the settings file.
    EXPECT_FALSE(folder.Read(QStringLiteral("UserData/pelloquin-settings.ini")).contains("127.0.0.1"));
}

class GamePageSiteDriven : public PagesTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper only leaves the helper. The macro makes SetUp stop as
        // well, before a window opens on a half prepared site.
        ASSERT_NO_FATAL_FAILURE(PrepareSiteRun(shell, QStringLiteral("Lemmings")));
        shell.folder.Write("UserData/pref-view.txt", "list");
        run = std::make_unique<RunBases>(shell.standIn.Base());
        shell.OpenShown(QSize(1200, 760));
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    void TearDown() override { run.reset(); }

    std::unique_ptr<RunBases> run;
};

TEST_F(GamePageSiteDriven, AStarterGameShowsItsDrawnCardsAndNotes)
{
    MainController& c = C();
    ASSERT_TRUE(c.Cat());
    ListBox& list = *c.Ui().GameList;
    CatGamePtr lemmings;
    // Stops at the first row with this title. Rows without a game are passed over, and selecting
    // the row is what shows the game on the page.
    for (int row = 0; row < list.RowCount() && !lemmings; ++row) {
        const CatGamePtr game = ResultRows::GameAt(&list, row);
        if (game && game->TitleName == QLatin1String("Lemmings")) {
            list.setCurrentItem(list.topLevelItem(row));
            lemmings = game;
        }
    }
    ASSERT_TRUE(lemmings);
    // The configuration's address must follow the run's base, otherwise the notes below would be
    // asked of the usual site.
    EXPECT_TRUE(CatalogAddress::ConfigUrl(c.Cat().data(), *lemmings).startsWith(shell.standIn.Base()));
    GameView& page = c.GamePageView();
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return page.Pictures().Count() == 2
            && c.Ui().NotesArea->toPlainText().contains(QStringLiteral("Keyboard keys:\nP = pause"));
    })) << page.Pictures().Count()
        << " " << c.Ui().NotesArea->toPlainText().toStdString();
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("1 / 2"));
    EXPECT_EQ(page.Pictures().ShownPicture().size(), QSize(640, 512));
    // The catalogue check asked the stand-in too, which has the same catalogue.
    bool asked = false;
    // The requests are searched for the action instead of compared as a list, since the pictures
    // and the configuration were asked for as well.
    for (const StandInRequest& request : shell.standIn.Requests())
        asked = asked || request.Param(QStringLiteral("action")) == QLatin1String("database");
    EXPECT_TRUE(asked);
}

} // namespace
