#include "core/Prefs.h"
#include "support/ShellFixture.h"

#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(StartUp, RunsTheChainLoadsTheStarterAndEndsTheSplash)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.Open();
    MainController& controller = shell.Controller();
    ASSERT_TRUE(shell.WaitFor([&] { return controller.Ready && controller.SplashFrac == -1.0; }));

    ASSERT_TRUE(controller.Cat);
    EXPECT_EQ(controller.Cat->Games.size(), 8);
    EXPECT_FALSE(controller.SplashWaiting);
    EXPECT_TRUE(QFileInfo::exists(shell.folder.File("UserData/pelloquin.sqlite")));

    const QStringList lines
        = QString::fromUtf8(shell.folder.Read("UserData/startup-times.txt")).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Pelloquin build 339   "));
    EXPECT_TRUE(lines[0].endsWith("   Linux"));
    EXPECT_EQ(lines[1], "0.00 s  (+0.00)  window ready");
    QStringList labels;
    for (const QString& line : lines.mid(1))
        labels << line.section("  ", 2);
    const QStringList order = {"window ready", "database opened", "games loaded", "menus and filters",
        "list filled", "game list read", "controllers menu", "tab shown", "game list checked",
        "other tab ready", "splash closes"};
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
        ShellFixture shell;
        shell.Settings(c.settings);
        shell.Open();
        ASSERT_TRUE(shell.WaitFor([&] { return shell.Controller().Ready; }));
        EXPECT_EQ(shell.Controller().SortCol, c.column);
        EXPECT_EQ(Prefs::Read("sort_col", "<unset>"), c.sortCol);
        EXPECT_EQ(Prefs::Read("setup_todo", "<unset>"), c.todo);
        EXPECT_EQ(Prefs::Read("sort_v338", ""), "1");
    }
}

TEST(StartUp, WithoutAnyCatalogueTheChainGoesOn)
{
    ShellFixture shell;
    shell.standIn.SetRule("/api/", {404, 0, QByteArray(), 0});
    shell.Open();
    MainController& controller = shell.Controller();
    ASSERT_TRUE(shell.WaitFor([&] { return controller.Ready && controller.SplashFrac == -1.0; }));
    EXPECT_FALSE(controller.Cat);
    EXPECT_EQ(controller.Shell.StatusText(),
        "Can't reach Pelloquin Online (server answered 404) and there is no saved game list yet.");
}

TEST(StartUp, UpdateFrontIsResetWhenTheSplashEnds)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.Settings("update_front=1\n");
    shell.Open();
    ASSERT_TRUE(
        shell.WaitFor([&] { return shell.Controller().SplashFrac == -1.0 && shell.Controller().Ready; }));
    EXPECT_EQ(Prefs::Read("update_front", ""), "0");
}

} // namespace
