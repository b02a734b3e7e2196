#include "core/Prefs.h"
#include "fsuae/DeviceHelper.h"
#include "input/Pads.h"
#include "input/VirtualPads.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/FsuaeFolder.h"
#include "support/TextFitCheck.h"

#include "PadFakeHost.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace controller_menu_test {

// The command rows that end a joystick menu, joined as Rows() joins them. A mouse menu has just
// the refresh row, so its expected rows are spelled out in the cases.
const QString kTools = QStringLiteral("-- Map controller buttons --|-- Controller + keyboard keys --|"
                                      "-- Map virtual joystick keys --|-- Refresh list --");

// Members are destroyed from the last to the first, so the folder, the window and the host outlive
// the PadInput that works with them.
class ControllerMenu : public testing::Test {
protected:
    ControllerMenu()
    {
        folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        // This layout file is where the Arrows row under Keyboard comes from in the expected rows.
        folder.WriteFsuae("Data/Devs/Keyboards/Arrows.ini", "[keys]\n");
        now = 1'000'000;
        // A test moves time by adding to now, which is in microseconds: 10'000'000 is ten seconds.
        // As now is static, the lambda reads it without a capture.
        PadInput::Clock = [] { return now; };
        // Short delays keep the cases quick. They are static like the clock, so the destructor has
        // to put the defaults back.
        PadInput::times.afterGameMs = 10;
        PadInput::times.toolMs = 1;
        ui.Content = &window;
        // The window is the parent of the widgets and deletes them, so the fixture frees none
        // itself.
        ui.ControllerLabel = new QLabel(&window);
        ui.ControllerMenu = new QComboBox(&window);
        ui.ControllerMore = new QPushButton(&window);
        ui.MapWarning = new QLabel(&window);
        ui.SlotMenu = new QComboBox(&window);
        ui.SlotMenu->addItem(QStringLiteral("Player 1"), QStringLiteral("1"));
        // Row 1 is the spectator seat; a case takes it by setting the slot menu's index to 1.
        ui.SlotMenu->addItem(QStringLiteral("Spectator"), QStringLiteral("s"));
        shell.SetStatusLabel(new QLabel(&window));
        // PadInput is held in an optional because a plain member would be built before this body
        // has made the widgets.
        pad.emplace(ui, shell, host);
        // With this connection a changed index reaches PadInput in the way a user's pick does.
        QObject::connect(
            ui.ControllerMenu, &QComboBox::currentIndexChanged, &*pad, &PadInput::OnControllerChanged);
    }
    ~ControllerMenu() override
    {
        // PadInput goes first, while the pads and the clock it may use still exist, and the
        // virtual pads go before the pad system is shut down.
        pad.reset();
        virtualPads.reset();
        Pads::Shutdown();
        PadInput::Clock = &Platform::MicrosecondClock;
        PadInput::times = {};
        // Also cleared here because a failed ASSERT leaves its case early, and the variable would
        // then reach the helper in later tests.
        qunsetenv("FAKE_FSUAE_HELPER_EXIT");
    }

    QString Rows() const
    {
        QStringList rows;
        for (int i = 0; i < ui.ControllerMenu->count(); ++i)
            rows.append(ui.ControllerMenu->itemText(i));
        return rows.join(QLatin1Char('|'));
    }
    QString Chosen() const { return ui.ControllerMenu->currentText(); }
    void Pick(const QString& row)
    {
        const int at = ui.ControllerMenu->findText(row);
        // A failed ASSERT leaves just this method, so the calling test goes on. Picking the row
        // already shown does nothing, as Qt signals only a changed index.
        ASSERT_GE(at, 0) << row.toStdString();
        ui.ControllerMenu->setCurrentIndex(at);
    }
    // One background listing, to its end.
    void ListNow()
    {
        // Ten seconds is past the four-second gap between listings, so the recheck is not turned
        // down for coming too soon.
        now += 10'000'000;
        pad->RecheckControllers();
        // Without this check a listing that never began would pass the wait below at once.
        ASSERT_TRUE(pad->Listing());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pad->Listing(); }, 10'000));
    }

    static inline double now = 0;
    FsuaeFolder folder;
    QWidget window;
    PageControls ui;
    WindowShell shell;
    PadFakeHost host;
    std::optional<PadInput> pad;
    std::optional<VirtualPads> virtualPads;
};

TEST_F(ControllerMenu, TheStatusAsksForAnFsuaeFolderOnlyWhenNothingCanPlay)
{
    const QString warning = QStringLiteral(
        "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab to play.");
    const QString system = folder.File(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(system));
    QFile program(system + QStringLiteral("/fs-uae"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The program gets the execute permission, as the system's fs-uae would have.
    ASSERT_TRUE(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
    // Renaming the FS-UAE folder takes it out of reach, so whether anything can play depends on
    // the system folders alone.
    ASSERT_TRUE(QDir().rename(folder.Fsuae(), folder.File(QStringLiteral("FS-UAE-elsewhere"))));
    struct Case {
        const char* what;
        QStringList systemFolders;
        bool warned;
    };
    const Case cases[] = {
        {"the distribution's fs-uae plays without a folder", {system}, false},
        {"nothing to play with", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.UseSystemFolders(c.systemFolders);
        // A known text is put there first: if it is still there after the fill, no warning was
        // given.
        shell.ShowStatus(QStringLiteral("Game list updated."));
        pad->FillControllersFrom({});
        EXPECT_EQ(shell.StatusText(), c.warned ? warning : QStringLiteral("Game list updated."));
    }
}

TEST_F(ControllerMenu, RowsPerPageAndKind)
{
    Prefs::Write("pad_keys", R"({"Twin Pad":{"Fire keys":{"space":"fire"}}})");
    // Two mice are reported, but the one named just Mouse gets no row of its own beside "Mouse
    // (any mouse)".
    FSUAE::SetLastHelperOutput("M: USB Mouse\nM: Mouse\n");
    const QString mouseGame = "joystick_port_0_mode = mouse\njoystick_port_1_mode = nothing\n";
    struct Case {
        Page page;
        QString config;
        QString rows;
        QString label;
    };
    const QString joysticks = "Arcade|Twin Pad|Twin Pad \u00B7 Fire keys|Keyboard|Arrows|";
    // The mouse menu needs a mouse in port 0 and no joystick in port 1, and the Options page shows
    // joysticks even then. Join and Host add the spectator row, in either kind of menu.
    const Case cases[] = {
        {Page::Play, {}, joysticks + kTools, "Controller"},
        {Page::Join, {}, joysticks + "None (Spectator)|" + kTools, "Controller"},
        {Page::Play, mouseGame, "Mouse (any mouse)|USB Mouse|-- Refresh list --", "Mouse"},
        {Page::Host, mouseGame, "Mouse (any mouse)|USB Mouse|None (Spectator)|-- Refresh list --", "Mouse"},
        {Page::Options, mouseGame, joysticks + kTools, "Controller"},
        {Page::Play, "joystick_port_0_mode = mouse\njoystick_port_1_mode = joystick\n", joysticks + kTools,
            "Controller"},
    };
    for (const Case& c : cases) {
        shell.SetCurrentPage(c.page);
        // Page and config have to be set before the fill, which builds the rows from them.
        host.configText = c.config;
        pad->FillControllersFrom({"Arcade", "Twin Pad"});
        EXPECT_EQ(Rows(), c.rows) << int(c.page) << " " << c.config.toStdString();
        EXPECT_EQ(ui.ControllerLabel->text(), c.label);
    }
}

TEST_F(ControllerMenu, RestoresTheSavedChoiceWithoutWritingIt)
{
    Prefs::Write("controller", "twin pad #2");
    pad->FillControllersFrom({"Arcade", "Twin Pad"});
    // The saved pad is not connected, so the first row stands in for it, and the reader reports
    // that row.
    EXPECT_EQ(Chosen(), "Arcade");
    EXPECT_EQ(pad->SelectedController(), "Arcade");
    pad->FillControllersFrom({"Arcade", "Twin Pad", "Twin Pad #2"});
    EXPECT_EQ(Chosen(), "Twin Pad #2");
    EXPECT_EQ(Prefs::Read("controller", ""), "twin pad #2");

    // The spectator seat wins over the saved device, and the readers still report the device.
    shell.SetCurrentPage(Page::Join);
    ui.SlotMenu->setCurrentIndex(1);
    pad->FillControllersFrom({"Arcade", "Twin Pad"});
    EXPECT_EQ(Chosen(), "None (Spectator)");
    EXPECT_EQ(pad->SelectedController(), "twin pad #2");
}

TEST_F(ControllerMenu, Readers)
{
    pad->FillControllersFrom({"Arcade"});
    EXPECT_EQ(pad->SelectedController(), "Arcade");
    EXPECT_EQ(pad->SelectedMouse(), "mouse");
    {
        WindowShell::BusyScope busy(shell);
        // The last row is the refresh command. The busy scope lets it stay current, where a pick
        // outside the scope would give the choice back.
        ui.ControllerMenu->setCurrentIndex(ui.ControllerMenu->count() - 1);
    }
    EXPECT_EQ(pad->SelectedController(), "Keyboard") << "a command row is no device";

    FSUAE::SetLastHelperOutput("M: USB Mouse\n");
    host.configText = "joystick_port_0_mode = mouse\njoystick_port_1_mode = mouse\n";
    pad->RefreshControllerMenu();
    ASSERT_TRUE(pad->MouseMenu());
    // In a mouse menu the controller is read from its own setting, not from the row shown. None is
    // saved here, so the answer is Keyboard.
    EXPECT_EQ(pad->SelectedController(), "Keyboard") << "nothing saved yet";
    Pick("USB Mouse");
    EXPECT_EQ(Prefs::Read("mouse_device", ""), "USB Mouse");
    EXPECT_EQ(pad->SelectedMouse(), "USB Mouse");
    EXPECT_EQ(pad->LobbyDevice(), "USB Mouse");
    Pick("Mouse (any mouse)");
    // The row for all mice is stored as the short word "mouse" and not as its caption; MouseReal
    // and MouseShow convert between the two in any letter case.
    EXPECT_EQ(Prefs::Read("mouse_device", ""), "mouse");
    EXPECT_EQ(PadInput::MouseReal("Mouse"), "mouse");
    EXPECT_EQ(PadInput::MouseShow("MOUSE"), "Mouse (any mouse)");
}

TEST_F(ControllerMenu, ASpectatorRowComesAndGoesWithThePage)
{
    pad->FillControllersFrom({"Arcade"});
    shell.SetCurrentPage(Page::Host);
    pad->RefreshControllerMenu();
    EXPECT_TRUE(Rows().contains("None (Spectator)"));
    shell.SetCurrentPage(Page::Play);
    // A refresh takes no names, yet it rebuilds the rows for the page that is current at that
    // moment.
    pad->RefreshControllerMenu();
    EXPECT_FALSE(Rows().contains("None (Spectator)"));
}

TEST_F(ControllerMenu, ListingRules)
{
    pad->FillControllersFrom({});
    folder.WriteDeviceList(PadListing({"Twin Pad"}));
    pad->RecheckControllers();
    ASSERT_TRUE(pad->Listing());
    pad->RecheckControllers(); // one at a time
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pad->Listing(); }, 10'000));
    EXPECT_TRUE(Rows().startsWith("Twin Pad|Keyboard|"));
    EXPECT_EQ(shell.StatusText(), "Controllers updated.");

    // None within 4 s of the last; the same names rebuild nothing.
    shell.ShowStatus("before");
    // Three seconds are too few. ListNow then adds ten more, and its listing finds the same single
    // pad, so the status line keeps "before".
    now += 3'000'000;
    pad->RecheckControllers();
    EXPECT_FALSE(pad->Listing());
    ListNow();
    EXPECT_EQ(shell.StatusText(), "before");

    // Put off while a game runs: one listing after it.
    host.emuBusy = true;
    // Time is moved past the gap so that the running game is the one thing holding the listing
    // back.
    now += 10'000'000;
    pad->RecheckControllers();
    pad->RecheckControllers();
    EXPECT_FALSE(pad->Listing());
    host.emuBusy = false;
    folder.WriteDeviceList(PadListing({"Twin Pad", "Arcade"}));
    pad->GameEnded();
    // The listing starts a short delay after the game's end, so its start is waited for before its
    // end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pad->Listing(); }, 5'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pad->Listing(); }, 10'000));
    EXPECT_TRUE(Rows().startsWith("Arcade|Twin Pad|Keyboard|"));
    pad->GameEnded();
    EXPECT_FALSE(pad->Listing());
}

TEST_F(ControllerMenu, AFailedListingKeepsTheMenu)
{
    pad->FillControllersFrom({"Twin Pad"});
    folder.WriteDeviceList(QByteArray());
    // The helper program inherits this variable and exits with code 3, which makes the listing
    // fail.
    qputenv("FAKE_FSUAE_HELPER_EXIT", "3");
    ListNow();
    EXPECT_TRUE(Rows().startsWith("Twin Pad|Keyboard|"));
    EXPECT_EQ(shell.StatusText(), "Controllers could not be listed.");
    qunsetenv("FAKE_FSUAE_HELPER_EXIT");

    shell.ShowStatus("before");
    folder.SetHelperStay(30'000);
    // The helper would stay for 30 seconds, but the limit ends the listing after 200 ms, well
    // inside the ten seconds ListNow waits.
    PadInput::times.listingLimitMs = 200;
    ListNow();
    EXPECT_TRUE(Rows().startsWith("Twin Pad|Keyboard|"));
    EXPECT_EQ(shell.StatusText(), "Controllers could not be listed.");

    ASSERT_TRUE(QFile::remove(folder.DeviceHelperPath()));
    shell.ShowStatus("before");
    now += 10'000'000;
    pad->RecheckControllers();
    // With no helper program there is nothing to run, so no listing starts and the status line is
    // left alone, unlike after a failed one.
    EXPECT_FALSE(pad->Listing());
    EXPECT_EQ(shell.StatusText(), "before");
}

TEST_F(ControllerMenu, APickStoresTheChoiceBuzzesThePadAndTheWarningFollows)
{
    ASSERT_TRUE(Pads::Start());
    virtualPads.emplace();
    // Both pads have the same name; the second one attached is the one the menu numbers as "Twin
    // Pad #2".
    VirtualPad& first = virtualPads->Attach("Twin Pad");
    VirtualPad& second = virtualPads->Attach("Twin Pad");
    folder.WriteDeviceList(PadListing({"Twin Pad", "Twin Pad"}));
    pad->FillControllers();
    // FillControllers lists the devices within the call, so the rows can be read right after it
    // without a wait.
    ASSERT_EQ(Rows(), "Twin Pad|Twin Pad #2|Keyboard|Arrows|" + kTools);

    Pick("Twin Pad #2");
    EXPECT_EQ(Prefs::Read("controller", ""), "Twin Pad #2");
    EXPECT_TRUE(second.Buzzing());
    EXPECT_TRUE(first.sent.isEmpty());
    // The window is never shown in this case, so isVisible() would be false for any child;
    // isHidden() tells whether the label itself was hidden.
    EXPECT_FALSE(ui.MapWarning->isHidden());
    EXPECT_EQ(ui.MapWarning->text(), "Not mapped yet: click here to map its buttons");
    // The buzz has to end by itself, with no further call from here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.Still(); }, 5'000));

    // The file name holds the pad's name in lower case with an underscore for the blank. It must
    // exist before the pick, which looks for a mapping and then hides the warning.
    folder.WriteFsuae("Controllers/twin_pad_10_4_1_0_linux.conf", "[fs-uae-controller]\n");
    Prefs::Write("pad_rumble", "0");
    Pick("Twin Pad");
    EXPECT_TRUE(ui.MapWarning->isHidden());
    EXPECT_TRUE(first.sent.isEmpty()) << "buzzing is off";

    // A pad plugged in shows up at the next activation, with the choice kept.
    folder.WriteDeviceList(PadListing({"Twin Pad", "Twin Pad", "Arcade"}));
    // The new pad sorts to the top and moves the others down, so the choice has to be kept by name
    // and not by row number.
    ListNow();
    EXPECT_TRUE(Rows().startsWith("Arcade|Twin Pad|Twin Pad #2|Keyboard|"));
    EXPECT_EQ(Chosen(), "Twin Pad");
    EXPECT_EQ(shell.StatusText(), "Controllers updated.");
}

TEST_F(ControllerMenu, ToolRowsKeepTheChoiceAndOpenTheirTool)
{
    Prefs::Write("controller", "Keyboard");
    pad->FillControllersFrom({"Arcade"});
    Pick("-- Map controller buttons --");
    EXPECT_EQ(Chosen(), "Keyboard");
    // The menu goes back to the device at once, while the tool opens later from the event loop and
    // has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.mapped.isEmpty(); }, 5'000));
    EXPECT_EQ(host.mapped, QStringList{""}) << "the keyboard has no buttons to map";
    EXPECT_EQ(host.setupDone, QStringList()) << "closed without saving: the to-do stays";
    EXPECT_EQ(Prefs::Read("controller", ""), "Keyboard");
    // From here the host answers that a mapping was saved, and only then is the "map" step marked
    // as done.
    host.mappingSaved = true;
    Pick("-- Map controller buttons --");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.mapped.size() == 2; }, 5'000));
    EXPECT_EQ(host.setupDone, QStringList{"map"});

    // The host returns this name as the layout saved in the editor. Unlike the mapper, the layout
    // tool changes the choice: the name is stored and chosen.
    host.layoutAnswer = "Arrows";
    Pick("-- Map virtual joystick keys --");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.layoutsOpened.isEmpty(); }, 5'000));
    EXPECT_EQ(host.layoutsOpened, QStringList{""});
    EXPECT_EQ(Prefs::Read("controller", ""), "Arrows");
    EXPECT_EQ(Chosen(), "Arrows");
    EXPECT_EQ(shell.StatusText(), "Keyboard layout \"Arrows\" saved and chosen.");

    pad->FillControllersFrom({});
    pad->OpenPadVersions();
    // With no pad connected the tool has nothing to work on and tells the user how to get one
    // listed.
    EXPECT_EQ(host.told.last(), "No controller is connected: plug one in, then choose -- Refresh list --.");
}

// The distribution's fs-uae and no FS-UAE folder: the warning and the tools work in the folder that
// fs-uae uses by itself; only with no FS-UAE at all do the tools say to install it or choose a folder.
TEST_F(ControllerMenu, WithTheDistributionsFsuaeTheWarningAndTheToolsUseItsOwnFolder)
{
    folder.UseDistributionSetUp();
    Prefs::Write("controller", "Arcade");
    pad->FillControllersFrom({"Arcade"});
    ASSERT_EQ(Chosen(), "Arcade");
    pad->UpdateMapWarning();
    EXPECT_FALSE(ui.MapWarning->isHidden()) << "no mapping for Arcade in fs-uae's own folder";
    folder.Write("home/FS-UAE/Controllers/arcade_8_2_0_0_linux.conf", "[fs-uae-controller]\n");
    // The mapping is looked up on disk again at each of these calls, so a file written in between
    // hides the warning without a new fill.
    pad->UpdateMapWarning();
    EXPECT_TRUE(ui.MapWarning->isHidden());

    // Called directly, the tool opens before the call returns, so no wait is needed here.
    pad->OpenPadMapper();
    EXPECT_EQ(host.mapped, QStringList{"Arcade"});
    pad->OpenLayoutEditor();
    EXPECT_EQ(host.layoutsOpened.size(), 1);
    EXPECT_TRUE(host.told.isEmpty()) << qPrintable(host.told.join('\n'));

    folder.UseSystemFolders({});
    pad->OpenPadMapper();
    pad->OpenLayoutEditor();
    const QString missing
        = "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab first.";
    // Each tool gives the message once and opens nothing: the two counts below stay at one.
    EXPECT_EQ(host.told, QStringList({missing, missing}));
    EXPECT_EQ(host.mapped.size(), 1);
    EXPECT_EQ(host.layoutsOpened.size(), 1);
}

TEST_F(ControllerMenu, InALobbyADeviceAnotherPlayerHereUsesIsRefused)
{
    host.inLobby = true;
    // The list holds parts that must be passed over: a bare 5 and an entry whose "you" is text.
    // Slot 2 gives its number as text and its device in lower case, and still has to match Arcade.
    host.lobbyState = nlohmann::json::parse(
        R"({"slots":[5,{"you":"x"},{"slot":"2","you":1,"local":1,"controller":"arcade"},{"slot":1,"you":1,"controller":"Twin Pad"}]})");
    Prefs::Write("controller", "Twin Pad");
    pad->FillControllersFrom({"Arcade", "Twin Pad"});
    Pick("Arcade");
    ASSERT_FALSE(host.told.isEmpty());
    EXPECT_EQ(host.told.last(),
        "Arcade is already used in slot 2 (a player on this PC). Pick another controller, or remove that "
        "player first.");
    // A refused pick is undone in full: the row goes back, the setting keeps its value and nothing
    // is sent to the lobby.
    EXPECT_EQ(Chosen(), "Twin Pad");
    EXPECT_EQ(Prefs::Read("controller", ""), "Twin Pad");
    EXPECT_TRUE(host.posts.isEmpty());
    Pick("Keyboard");
    // Nobody in the lobby uses the keyboard, so this pick is accepted and sent exactly once.
    ASSERT_EQ(host.posts.size(), 1);
    EXPECT_EQ(host.posts[0], (QList<std::pair<QString, QString>>{{"controller", "Keyboard"}}));
}

TEST_F(ControllerMenu, TheTestGameStartsWithThePadInItsPortOrSaysWhyNot)
{
    const QString running = "A game is still running in FS-UAE: close it first.";
    const QString missing
        = "The game - Test-Controller - is not in the game list (File > Update game list now).";
    host.emuBusy = true;
    EXPECT_EQ(pad->TestControllerGame("Twin Pad"), running);
    host.emuBusy = false;
    // The checks run in a fixed order: a running game, the game list, the configuration, the
    // start. Each step below clears one obstacle and meets the next; here there is no game list
    // yet.
    EXPECT_EQ(pad->TestControllerGame("Twin Pad"), missing);
    host.catalogue = QSharedPointer<Catalog>::create();
    auto game = CatGamePtr::create();
    game->Name = "Controller check";
    // The game is found by its file name without the extension, in any letter case; its display
    // name is a different one on purpose.
    game->FileName = "- test-controller -.FS-UAE";
    host.catalogue->Games.append(game);

    host.configStatus = 200;
    // An empty configuration counts as a failed download even with status 200, and status 0 is
    // told as no answer.
    host.config.clear();
    EXPECT_EQ(
        pad->TestControllerGame("Twin Pad"), "Could not download - Test-Controller -'s configuration (200).");
    host.configStatus = 0;
    EXPECT_EQ(pad->TestControllerGame("Twin Pad"),
        "Could not download - Test-Controller -'s configuration (no answer from the server).");
    host.configStatus = 200;
    host.config = "amiga_model = A500\n";
    host.runOK = false;
    EXPECT_EQ(pad->TestControllerGame("Twin Pad"), "FS-UAE could not be started (see the status line).");
    host.runOK = true;
    // An empty answer means the game was started.
    EXPECT_EQ(pad->TestControllerGame("Twin Pad #2"), "");
    EXPECT_TRUE(host.runLines.contains("joystick_port_1 = Twin Pad #2"));
    // The pad goes into port 1, and port 0 is set to none so that no other device takes it.
    EXPECT_TRUE(host.runLines.contains("joystick_port_0 = none"));
}

// The saved-layout answer belongs to the page the layout editor was opened from: Play does not carry it.
TEST_F(ControllerMenu, AKeyboardLayoutSavedFromTheOptionsPageIsNotCarriedToPlay)
{
    folder.UseDistributionSetUp();
    shell.SetCurrentPage(Page::Options);
    host.layoutAnswer = QStringLiteral("Keys WSAD");
    pad->OpenLayoutEditor();
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Keyboard layout \"Keys WSAD\" saved and chosen."));
    shell.SetCurrentPage(Page::Play);
    // The page has to change before this call: the text is dropped because it was set on a page
    // other than the current one.
    shell.DropOtherPageStatus();
    EXPECT_EQ(shell.StatusText(), QString());
}

struct CaptionCase {
    QString config;
    int width;
    QString tip;
};

// A field too narrow for the chosen row gives the whole row as its tooltip, before the menu's own
// tooltip; a field the row fits shows the menu's own tooltip alone, or none.
TEST_F(ControllerMenu, ACutCaptionReadsWholeInTheTooltip)
{
    FSUAE::SetLastHelperOutput("M: USB Mouse\n");
    const QString mouseGame = "joystick_port_0_mode = mouse\njoystick_port_1_mode = nothing\n";
    const QString mouseTip = "This game is played with a mouse. Mouse (any mouse) = every mouse together.";
    // At 50 pixels the row does not fit and comes first in the tip, with the mouse text on the
    // next line if there is one. At 400 it fits, so a joystick menu has no tip at all.
    const CaptionCase cases[] = {
        {{}, 50, "Twin Pad Deluxe"},
        {{}, 400, {}},
        {mouseGame, 50, "Mouse (any mouse)\n" + mouseTip},
        {mouseGame, 400, mouseTip},
    };
    window.resize(600, 100);
    window.show();
    for (const CaptionCase& c : cases) {
        host.configText = c.config;
        pad->FillControllersFrom({"Twin Pad Deluxe"});
        // The width is set after the fill, so the tip has to follow the field's present size and
        // not the one it was filled at.
        ui.ControllerMenu->setGeometry(0, 0, c.width, 24);
        EXPECT_EQ(TextFit::TipOver(ui.ControllerMenu, ui.ControllerMenu->rect()), c.tip)
            << c.width << " " << c.config.toStdString();
    }
}

} // namespace controller_menu_test
