// Online play as a newcomer meets it: the stand-in serving the newcomer's site stands in for the game
// servers too, so their lights answer and a game hosted on the Host page reaches FS-UAE.

#include "SiteRun.h"

#include "GameServerStandIn.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/sessions/GameServers.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace online_site_test {

class OnlineSite : public testing::Test {
protected:
    OnlineSite() { fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE)); }

    void SetUp() override
    {
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\nuse_lobby=0\nnametag=ABC\n");
        ASSERT_NO_FATAL_FAILURE(PrepareSiteRun(shell, QStringLiteral("Lemmings")));
        run = std::make_unique<RunBases>(shell.standIn.Base());
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    void TearDown() override { run.reset(); }

    QStringList Launched() const
    {
        return QDir(fsuae.FakeLog()).entryList({QStringLiteral("launcher-*.fs-uae")}, QDir::Files);
    }

    FsuaeFolder fsuae;
    ShellFixture shell;
    std::unique_ptr<RunBases> run;
};

TEST_F(OnlineSite, TheSitesGameServersAreTheStandInsAndHostingReachesFsuae)
{
    MainController& c = shell.Controller();
    GameServers& servers = c.Servers();
    // The site's catalogue replaces the starter's, whose servers nobody reaches.
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        return !servers.ServerUrls().isEmpty()
            && servers.ServerUrls().first().startsWith(shell.standIn.Base() + QLatin1Char('/'));
    })) << qPrintable(servers.ServerUrls().join(QLatin1Char(' ')));
    for (const QString& url : servers.ServerUrls())
        EXPECT_TRUE(url.startsWith(shell.standIn.Base() + QLatin1Char('/'))) << qPrintable(url);

    c.SetMode(Page::Host);
    ListBox& list = *c.Ui().GameList;
    const QString name = QStringLiteral("Lemmings (WHD)");
    for (int row = 0; row < list.RowCount(); ++row) {
        const CatGamePtr game = ResultRows::GameAt(&list, row);
        if (game && game->Name == name)
            list.setCurrentItem(list.topLevelItem(row));
    }
    ASSERT_TRUE(c.CurrentGame() && c.CurrentGame()->Name == name);
    // The version's installed hard drive, where the missing-files check looks for it.
    fsuae.WriteFsuae(QStringLiteral("Hard Drives/Lemmings/S/Startup-Sequence"), "game\n");
    QTest::mouseClick(c.Ui().ActionButton.data(), Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Launched().isEmpty(); }))
        << qPrintable(c.Shell().StatusText());
    EXPECT_TRUE(c.Shell().StatusText().startsWith(QLatin1String("Game created on ")))
        << qPrintable(c.Shell().StatusText());
    const nlohmann::json games = GameServerControl(shell.standIn, {{"op", "state"}});
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["name"], "Lemmings_WHD");
}

} // namespace online_site_test
