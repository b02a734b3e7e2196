/*
 * Builds the menus into a plain window against the fake host, then compares their entries as text
 * and triggers them to see what the host was asked. The fixture writes the site's address before a
 * test calls Build, since the Help entries carry addresses made from it. Whatever shapes the
 * menus, such as the switch for script options, must also be set before Build. What a command
 * reads when it is picked, such as the selected game or the login, can be changed between two
 * triggers.
 */
#include "MenuFakeHost.h"

#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/menus/AppearanceOrder.h"
#include "mainwindow/menus/MainMenus.h"
#include "support/ProgramFolder.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace MenuStructureTestFile {

// One entry as the test reads it: caption, tag and check mark; "-" for a separator.
QString Describe(const QAction* item)
{
    if (item->isSeparator())
        return QStringLiteral("-");
    QString text = item->text() + QLatin1Char('|') + item->data().toString();
    if (item->isCheckable() && item->isChecked())
        text += QStringLiteral("|checked");
    if (!item->shortcut().isEmpty())
        text += QStringLiteral("|") + item->shortcut().toString();
    return text;
}

QStringList Entries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* item : menu->actions())
        entries.append(Describe(item));
    return entries;
}

// Goes depth first: an entry is compared before its submenu is searched, and the first match wins.
// Untagged entries have an empty tag, so an empty string would find the first of those.
QAction* Tagged(const QMenu* menu, const QString& tag)
{
    for (QAction* item : menu->actions()) {
        if (item->data().toString() == tag)
            return item;
        if (item->menu())
            if (QAction* inner = Tagged(item->menu(), tag))
                return inner;
    }
    return nullptr;
}

class MenuStructure : public testing::Test {
protected:
    void SetUp() override
    {
        Prefs::Write(QString::fromLatin1(Net::SiteBaseKey), QStringLiteral("https://site.example"));
    }

    // Builds the menus into a window whose bar holds the one "&File" menu with "E&xit".
    void Build(bool withFile = true)
    {
        // This menu has to be there before Build, which puts its entries into the bar's first menu
        // and in front of "E&xit".
        if (withFile) {
            QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
            file->addAction(QStringLiteral("E&xit"))->setData(QStringLiteral("exit"));
        }
        menus.Build(window.menuBar());
    }

    QStringList BarTitles() const
    {
        QStringList titles;
        for (const QAction* item : window.menuBar()->actions())
            titles.append(item->text());
        return titles;
    }

    // Members are made in this order and destroyed in reverse. The menus refer to the host, so
    // they come after it and go first, and the program folder lasts longest.
    ProgramFolder folder;
    MenuFakeHost host;
    QMainWindow window;
    MainMenus menus{host};
};

TEST_F(MenuStructure, BarFirstMenuAndHelpHoldEveryEntry)
{
    Build();
    EXPECT_EQ(BarTitles(), QStringList({"&File", "&Appearance", "&Links", "&Help"}));
    EXPECT_EQ(Entries(window.menuBar()->actions().first()->menu()),
        QStringList({"Import from an older Pelloquin...|import", "-", "Update game list now|dbupdate", "-",
            "Stop FS-UAE|stopemu", "Stop the server on this PC|stopserver", "-", "E&xit|exit"}));
    EXPECT_EQ(Entries(menus.HelpMenu()),
        QStringList({"Instructions|https://site.example/instructions|F1",
            "Enable secondary fire button / Map controller buttons|options", "-",
            "Home Page|https://site.example/|F2", "-", "Check for Pelloquin updates...|update", "-",
            "Report a problem with the selected game...|report_game",
            "Report a problem with the emulator or Pelloquin...|report_app",
            "Share my controller mappings with Pelloquin...|share_pads"}));
    // Build makes the Links menu but leaves it empty; FillLinks supplies the entries.
    EXPECT_TRUE(menus.LinksMenu()->actions().isEmpty());
    for (QAction* item : menus.HelpMenu()->actions())
        EXPECT_TRUE(item->isEnabled());
}

// Stop FS-UAE is offered whenever the bar opens, whatever runs: its press finds out and says so.
TEST_F(MenuStructure, StopFsuaeIsOfferedWheneverTheBarOpens)
{
    Build();
    QAction* stop = menus.StopEmuItem();
    ASSERT_TRUE(stop);
    // Disabled by hand, so that the check after EnableAll can only pass if that call enabled it.
    stop->setEnabled(false);
    menus.EnableAll();
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_TRUE(menus.UpdateDbItem()->isEnabled());
    stop->trigger();
    EXPECT_EQ(host.asked, QStringList{QStringLiteral("stop emu")});
}

TEST_F(MenuStructure, AppearanceEntriesTakeTheirOrder)
{
    Build();
    QStringList keys;
    for (const QAction* item : menus.AppearanceMenu()->actions())
        keys.append(AppearanceOrder::KeyOf(item));
    EXPECT_EQ(keys, AppearanceOrder::Keys());
    // The fake host adds fifteen entries, its separator included, so the other three are brought
    // in by the menus. The fixed number also notices an entry lost from both lists compared above.
    EXPECT_EQ(keys.size(), 18);
}

TEST_F(MenuStructure, ABarWithoutMenusGetsTheThreeMenusOnly)
{
    Build(false);
    EXPECT_EQ(BarTitles(), QStringList({"&Appearance", "&Links", "&Help"}));
    // The update and stop entries live in the bar's first menu, so without one they are not made
    // and the accessors give null.
    EXPECT_FALSE(menus.UpdateDbItem());
    EXPECT_FALSE(menus.StopEmuItem());
}

struct WaitCase {
    const char* name;
    QByteArray stored; // settings lines
    // One digit for each item, in menu order.
    QString start; // the check marks built: "10" = 1-game-start checked, 2-game-started not
};

TEST_F(MenuStructure, ScriptWaitItemsShowTheStoredChoice)
{
    const WaitCase cases[] = {
        {"nothing stored: only game-started waited for", "", QStringLiteral("01")},
        {"both stored on", "script_wait_game_start=1\nscript_wait_game_started=1\n", QStringLiteral("11")},
        {"both stored off", "script_wait_game_start=0\nscript_wait_game_started=0\n", QStringLiteral("00")},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written past Prefs, so the reset has to follow, to drop values already read,
        // and has to come before Build, which takes the check marks from them.
        folder.Write(QStringLiteral("UserData/pelloquin-settings.ini"), c.stored);
        Prefs::ResetForTest();
        // Each case gets its own host, window and menus, because the submenu and its marks are
        // made during Build and the fixture's host has scripts off.
        MenuFakeHost scripted;
        scripted.scripts = true;
        QMainWindow win;
        MainMenus built(scripted);
        built.Build(win.menuBar());
        const QList<QAction*> help = built.HelpMenu()->actions();
        // The ten usual Help entries, then a separator at index 10 and the script submenu at 11.
        ASSERT_EQ(help.size(), 12);
        EXPECT_TRUE(help.at(10)->isSeparator());
        QMenu* waits = help.at(11)->menu();
        ASSERT_TRUE(waits);
        EXPECT_EQ(waits->title(), QStringLiteral("Scripts: wait for (testing)"));
        const QString checked = QString::number(int(waits->actions().at(0)->isChecked()))
            + QString::number(int(waits->actions().at(1)->isChecked()));
        EXPECT_EQ(checked, c.start);
        EXPECT_EQ(waits->actions().at(0)->text(), QStringLiteral("1-game-start"));
        EXPECT_EQ(waits->actions().at(0)->data().toString(), QStringLiteral("wait:game-start"));
        EXPECT_EQ(waits->actions().at(1)->text(), QStringLiteral("2-game-started"));
    }
}

TEST_F(MenuStructure, WaitToggleStoresShowsAndSaysTheSameThing)
{
    // Set before Build, as the submenu with the wait items exists only when script options are on.
    host.scripts = true;
    Build();
    QAction* started = Tagged(menus.HelpMenu(), QStringLiteral("wait:game-started"));
    ASSERT_TRUE(started);
    // With nothing stored, game-started begins checked, so the first press stores 0 and the second
    // 1. The mark, the stored value and the status line must agree after both presses.
    const char* expected[][2] = {{"0", "Scripts/game-started: not waited for (asynchronous)."},
        {"1", "Scripts/game-started: waited for (synchronous)."}};
    for (const auto& [stored, line] : expected) {
        started->trigger();
        // The fallback is an empty string, which equals neither "0" nor "1", so a value that was
        // not stored fails the check.
        EXPECT_EQ(Prefs::Read(QStringLiteral("script_wait_game_started"), QString()), QLatin1String(stored));
        EXPECT_EQ(started->isChecked(), QLatin1String(stored) == QLatin1String("1"));
        EXPECT_EQ(host.status, QLatin1String(line));
    }
    // This item begins unchecked, so a single press turns it on.
    QAction* start = Tagged(menus.HelpMenu(), QStringLiteral("wait:game-start"));
    start->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("script_wait_game_start"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(start->isChecked());
    EXPECT_EQ(host.status, QStringLiteral("Scripts/game-start: waited for (synchronous)."));
}

TEST_F(MenuStructure, LinksMenuIsRefilledWithDoubledAmpersandsAndOpensOnlyWebAddresses)
{
    Build();
    const QList<MenuLinks::Row> rows{
        {1, QStringLiteral("Tips & Tricks"), QStringLiteral("https://t.example/")},
        {2, QStringLiteral("Local"), QStringLiteral("file:///etc/passwd")},
        {2, QStringLiteral("Other"), QStringLiteral("http://o.example/")}};
    // Filled twice on purpose: the second call has to replace the entries and not add them again.
    menus.FillLinks(rows);
    menus.FillLinks(rows);
    EXPECT_EQ(Entries(menus.LinksMenu()),
        QStringList({"FS-UAE Homepage|https://fs-uae.net/", "-", "Tips && Tricks|https://t.example/", "-",
            "Other|http://o.example/"}));
    for (QAction* item : menus.LinksMenu()->actions())
        item->trigger();
    // The separators were triggered as well and must add nothing here.
    EXPECT_EQ(host.opened, QStringList({"https://fs-uae.net/", "https://t.example/", "http://o.example/"}));
    // A tag that is no web address is never handed to the browser.
    QAction odd(QStringLiteral("odd"));
    for (const char* tag : {"httpx://a.example/", "file:///tmp/x", "http:relative", ""}) {
        odd.setData(QLatin1String(tag));
        // True means the item was dealt with, even though its tag opens nothing. Both menus must
        // apply the same test to a tag, down to the empty one.
        EXPECT_TRUE(menus.OnLinkMenu(&odd));
        EXPECT_TRUE(menus.OnHelpMenu(&odd));
    }
    EXPECT_EQ(host.opened.size(), 3);
}

struct CommandCase {
    const char* tag;
    QStringList asked;
};

TEST_F(MenuStructure, EveryCommandReachesItsHandler)
{
    Build();
    // The delays are static and shared by all tests, so they are put back however this one ends.
    const auto restore = qScopeGuard([] { MainMenus::times = {}; });
    // Without a delay the pad mapper's request comes within the short wait after the trigger.
    MainMenus::times.padMapper = 0;
    const CommandCase cases[] = {
        {"import", {"import"}},
        {"dbupdate", {"db check, status: Checking site.example for a new game list..."}},
        {"stopemu", {"stop emu"}},
        {"stopserver", {"stop server"}},
        {"options", {"pad mapper"}},
        {"update", {"update asked"}},
        {"share_pads", {"share pads"}},
    };
    Prefs::Write(QString::fromLatin1(Net::ServiceBaseKey), QStringLiteral("https://site.example:8443/x"));
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.tag);
        host.asked.clear();
        // Tries the first menu, then Help, so the table need not say where a command lives.
        QAction* item = Tagged(window.menuBar()->actions().first()->menu(), QLatin1String(c.tag));
        if (!item)
            item = Tagged(menus.HelpMenu(), QLatin1String(c.tag));
        ASSERT_TRUE(item);
        item->trigger();
        // The pad mapper is asked for through a timer, so the event loop has to turn once before
        // the record is complete.
        QTest::qWait(1);
        EXPECT_EQ(host.asked, c.asked);
    }
    for (const char* tag : {"https://site.example/instructions", "https://site.example/"}) {
        Tagged(menus.HelpMenu(), QLatin1String(tag))->trigger();
        // value() gives an empty string when nothing was opened, so the check fails instead of
        // reading outside the list.
        EXPECT_EQ(host.opened.value(host.opened.size() - 1), QLatin1String(tag));
    }
}

TEST_F(MenuStructure, PadMapperOpensOnlyAfterTheMenuClosed)
{
    Build();
    Tagged(menus.HelpMenu(), QStringLiteral("options"))->trigger();
    // Straight after the trigger nothing may have been asked, as the request waits for its delay.
    // A direct call to the host would fail here.
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !host.asked.isEmpty(); }, 5000));
    EXPECT_EQ(host.asked, QStringList({"pad mapper"}));
}

// An empty local path stands for a game without a configuration file on this machine;
// EditGameSettings picks its source by this.
CatGamePtr GameNamed(const char* name, const char* folder, const char* file, const char* local = "")
{
    auto game = CatGamePtr::create();
    game->Name = QLatin1String(name);
    game->Folder = QLatin1String(folder);
    game->FileName = QLatin1String(file);
    game->LocalPath = QLatin1String(local);
    return game;
}

// Takes everything after the first "q=" as the packed text, so it holds only while q is the last
// parameter of the address.
QString QueryOf(const QString& address)
{
    const qsizetype at = address.indexOf(QStringLiteral("q="));
    return QString::fromUtf8(QByteArray::fromBase64(
        address.mid(at + 2).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TEST_F(MenuStructure, ProblemReportsAboutTheGameOrTheProgram)
{
    Build();
    // No game selected: a report about the game only explains.
    Tagged(menus.HelpMenu(), QStringLiteral("report_game"))->trigger();
    EXPECT_EQ(host.told,
        QStringList({"Pick the game in the list first, then choose Help > Report a problem "
                     "with the selected game."}));
    // Only the message is given: no form is opened and no status line claims that one was.
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_TRUE(host.status.isEmpty());

    host.game = GameNamed("Lotus", "single-player/", "Lotus.fs-uae");
    host.login = QStringLiteral("streamer");
    Tagged(menus.HelpMenu(), QStringLiteral("report_game"))->trigger();
    ASSERT_EQ(host.opened.size(), 1);
    EXPECT_TRUE(host.opened.at(0).contains(QStringLiteral("/api/report.php?q=")));
    const QString aboutGame = QueryOf(host.opened.at(0));
    // Compares the end only, as the text begins with the program's version and the system's name.
    // The name sent is the one shown to the user, "Shown Lotus", and not the stored "Lotus".
    EXPECT_TRUE(aboutGame.endsWith(
        QStringLiteral("&about=game&file=single-player%2FLotus.fs-uae&name=Shown%20Lotus&who=streamer")))
        << aboutGame.toStdString();
    EXPECT_EQ(host.status, QStringLiteral("The report form opened in your web browser."));

    // An empty login leaves the who field out altogether. The game is still selected, yet a report
    // about the program does not mention it.
    host.login.clear();
    Tagged(menus.HelpMenu(), QStringLiteral("report_app"))->trigger();
    ASSERT_EQ(host.opened.size(), 2);
    EXPECT_TRUE(QueryOf(host.opened.at(1)).endsWith(QStringLiteral("&about=emulator")));
}

TEST_F(MenuStructure, OwnSettingsForTheSelectedGame)
{
    Build();
    menus.EditGameSettings();
    // Without a selected game the call does nothing at all, not even a status line.
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_TRUE(host.status.isEmpty());

    host.game = GameNamed("Lotus", "single-player/", "Lotus.fs-uae");
    menus.EditGameSettings();
    host.game = GameNamed("Mine", "", "Mine.fs-uae", "/home/me/Configurations/Mine.fs-uae");
    menus.EditGameSettings();
    // The first value is the file name without its ending. The source is the configuration's web
    // address for the first game, and "file:" with the local path for the second, which has one.
    EXPECT_EQ(host.asked,
        QStringList({"settings Lotus|Shown Lotus|https://cfg.example/Lotus.fs-uae",
            "settings Mine|Shown Mine|file:/home/me/Configurations/Mine.fs-uae"}));
    EXPECT_EQ(
        host.status, QStringLiteral("Your own settings for this game are used the next time it starts."));
}

TEST_F(MenuStructure, NoSettingsWindowWhenTheGameSettingsFolderCannotBeMade)
{
    Build();
    // The folder can be in either of two places, so a plain file blocks each. With only one
    // blocked, the other could still be made.
    folder.Write(QStringLiteral("Game-Settings"), "a file in the folder's place");
    folder.Write(QStringLiteral("UserData/Game-Settings"), "a file in the other place");
    host.game = GameNamed("Lotus", "single-player/", "Lotus.fs-uae");
    menus.EditGameSettings();
    EXPECT_EQ(host.told,
        QStringList(
            {"The Game-Settings folder could not be made: " + folder.File("UserData/Game-Settings")}));
    // The failure is told before any window opens, and the status must not promise settings that
    // could not be kept.
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(MenuStructure, AGameWhoseNameIsNoPlainFileNameOpensNoSettingsWindow)
{
    Build();
    // Steps to a parent folder, both kinds of slash and the bare ".." are refused, as the settings
    // file would otherwise land outside its folder or have no name of its own.
    for (const char* name : {"../../escape.fs-uae", "a/b.fs-uae", "..", "back\\slash"}) {
        host.told.clear();
        host.game = GameNamed("Odd", "", name);
        menus.EditGameSettings();
        // Stops the test when no message came, so the access below cannot read from an empty list.
        ASSERT_EQ(host.told.size(), 1) << name;
        EXPECT_TRUE(host.told.at(0).startsWith("The name of this game cannot name a settings file: "))
            << name;
    }
    // Checked once after the loop: the record is not cleared in between, so it covers all four
    // names.
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_TRUE(host.status.isEmpty());
}

} // namespace MenuStructureTestFile
