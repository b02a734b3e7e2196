/*
 * Drives the main window with a virtual SDL pad and checks where the pad's area, the keyboard
 * focus and the selection end up. Open builds a small catalogue, the settings, the window and then
 * the pad, so a test calls it before any other helper. Press sets a button on the pad and Step
 * moves the test clock on and runs one poll, which carries the button through PadInput to the
 * navigator. The first press after opening is spent on showing the highlight, and moves count from
 * the next one on. WalkEveryZone builds on Press to go round all the areas of a page.
 */
#include "appearance/AmigaCheck.h"
#include "fsuae/FSUAE.h"
#include "input/Pads.h"
#include "input/VirtualPads.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/controllers/PadNavigator.h"
#include "mainwindow/controllers/PadPoll.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/lobbyroom/LocalSetup.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/social/Friends.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"

#include "PadFakeHost.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <optional>

namespace pad_window_test {

// The names are not in alphabetical order, so a row in the list need not match an index here. The
// test that starts a game therefore reads the name from CurrentGame.
const QStringList kGames{
    QStringLiteral("Zorbo Quest"), QStringLiteral("Astro Crate"), QStringLiteral("Moon Maze")};

// The main window on a catalogue of three games, the fake FS-UAE as its FS-UAE folder, navigation on,
// and one virtual pad that the test presses; the test steps the poll itself.
class PadWindow : public testing::Test {
protected:
    PadWindow()
    {
        // The lambda captures nothing and reads the static `now`, so it fits the plain function
        // pointer that PadPoll::Clock is. Time stands still for the poll until Step moves it.
        now = 1'000'000;
        PadPoll::Clock = [] { return now; };
        // Has to be set before Open builds the controller. With an hour between its own ticks the
        // window does not poll during a test, and Step decides when a button is seen.
        MainController::times.padTick = 3'600'000;
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        fsuae.SetCoreLifetime(-1);
        // The same name as the virtual pad that Open attaches, and the text the controller menu is
        // later searched for.
        fsuae.WriteDeviceList(PadListing({"Couch Pad"}));
    }
    ~PadWindow() override
    {
        // The order matters: the window goes while the pads it polls still exist, the virtual pads
        // go before the pad system is shut down, and the clock is put back last. PadPoll::Clock is
        // shared by the whole process, so a later test would otherwise run on this frozen time.
        shell.window.reset();
        pads.reset();
        Pads::Shutdown();
        PadPoll::Clock = saved;
    }

    // With `server`, the catalogue lists the stand-in's game server, so a lobby can be opened.
    void Open(bool server = false)
    {
        CatalogueFixture catalogue;
        if (server)
            catalogue.GameServer(1, QStringLiteral("One"), shell.standIn.Url(QStringLiteral("/s1/")));
        catalogue.Setting("configs_base_url", shell.standIn.Url("/configs"));
        for (int i = 0; i < kGames.size(); ++i) {
            catalogue.Game(i + 1, kGames[i]);
            shell.standIn.Put(("configs/single-player/" + kGames[i] + ".fs-uae").toUtf8(),
                "amiga_model = A500\nfloppy_drive_0 = \n");
        }
        shell.WriteStarter(catalogue);
        // List view, because SelectedGameRow reads the selection of the game list and not of the
        // thumbnails.
        shell.folder.Write("UserData/pref-view.txt", "list");
        // The settings and the starter catalogue are written before OpenShown, since the window
        // reads them as it starts.
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\npad_mode=1\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
        shell.window->activateWindow();
        // Activation is asynchronous, so this waits for it. The focus checks and the poll both
        // depend on the window being the one in front.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell.window.get()));
        // SDL's joystick side has to be running before a virtual joystick can be attached to it.
        ASSERT_TRUE(Pads::Start());
        pads.emplace();
        pad = &pads->Attach(QStringLiteral("Couch Pad"));
        Step(); // opens the pad
        ASSERT_TRUE(Joystick());
    }

    // C, Nav and Joystick look their object up at every call and hold only after Open has built
    // the window and attached the pad.
    MainController& C() const { return shell.Controller(); }
    PadNavigator& Nav() const { return *C().Pad().Navigator(); }
    SDL_Joystick* Joystick() const
    {
        // SDL finds a joystick by instance id only once it has been opened. The result is null
        // until a poll has opened the pad, which is how Open checks that its first Step did so.
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad->index));
    }
    void Step()
    {
        // 60 ms is well below the 400 ms after which a held direction repeats, so a button held
        // for one step moves once.
        now += 60;
        C().Pad().PollOnce();
    }
    void Press(SDL_GameControllerButton button)
    {
        // The controller button's number is used as the joystick's button index, so the virtual
        // pad has to keep SDL's controller order. The new state is seen at the next joystick
        // update, hence the Step after each change.
        SDL_JoystickSetVirtualButton(Joystick(), button, 1);
        Step();
        // The release needs a poll of its own. Without it two presses of the same button would
        // look like one long hold, and the second would do nothing.
        SDL_JoystickSetVirtualButton(Joystick(), button, 0);
        Step();
    }
    void Presses(SDL_GameControllerButton button, int times)
    {
        for (int i = 0; i < times; ++i)
            Press(button);
    }
    int SelectedGameRow() const
    {
        const auto selected = C().Ui().GameList->selectedItems();
        // Answers -1 when nothing is selected, so a comparison with a row number fails instead of
        // reading a missing item.
        return selected.isEmpty() ? -1 : C().Ui().GameList->indexOfTopLevelItem(selected.first());
    }
    // Walks every area of the page shown with the shoulder button and each area of controls from end
    // to end; every control an area lists gets the pad's focus, and every place is shown. Answers the
    // areas walked and the controls reached.
    QSet<PadZone> WalkEveryZone(QSet<QWidget*>* reachedAll = nullptr)
    {
        const Page page = C().Mode();
        PadNavigator& nav = Nav();
        // A control the page focused hides the highlight; the press that shows it again does nothing else.
        if (!nav.Visible())
            Press(SDL_CONTROLLER_BUTTON_B);
        QSet<PadZone> seen;
        // The walk has to begin at Tabs, because it ends as soon as it comes back there. On the
        // Play page that is five rounds: Toolbar, Filters, Games, Panel, Tabs. Begun at Games, it
        // would end after Panel and Tabs and miss the rest. The limit of 20 ends a walk whose
        // areas never lead back.
        for (int i = 0; i < 20 && !(seen.contains(nav.Zone()) && i > 0 && nav.Zone() == PadZone::Tabs); ++i) {
            Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            const PadZone zone = nav.Zone();
            seen.insert(zone);
            // The list is taken once on entering the area. As many presses backwards as it has
            // controls then bring the focus to the first one, wherever it was before.
            const QList<QWidget*> controls = nav.ZoneControls(zone);
            // Only the toolbar is walked sideways. On the tabs left and right would switch the
            // page in the middle of the walk, so they get up and down like the other areas.
            const bool across = zone == PadZone::Toolbar;
            QSet<QWidget*> reached;
            Presses(across ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_UP,
                int(controls.size()));
            // The focus is read before each press, so three controls give four readings, and an
            // area without controls still gets one.
            for (int step = 0; step <= controls.size(); ++step) {
                // Null in an area that has no control under the highlight; such areas are judged
                // by the checks after the loop.
                if (QWidget* control = nav.CurrentControl()) {
                    EXPECT_TRUE(control->isVisible()) << int(page) << " " << int(zone);
                    // The navigator's idea of the current control and Qt's keyboard focus are kept
                    // apart, so both are compared.
                    EXPECT_EQ(shell.window->focusWidget(), control) << int(page) << " " << int(zone);
                    reached.insert(control);
                }
                Press(across ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            }
            for (QWidget* control : controls)
                EXPECT_TRUE(reached.contains(control))
                    << int(page) << " " << int(zone) << " " << control->metaObject()->className();
            // Adds to the caller's set and does not empty it; a caller that walks several pages
            // clears it in between.
            if (reachedAll)
                reachedAll->unite(reached);
            if (zone == PadZone::Games) {
                EXPECT_TRUE(C().Ui().GameList->isVisible() || C().Ui().Grid->isVisible()) << int(page);
            } else if (IsListZone(zone)) {
                // In a list area the highlight is a row, so here the list itself must hold the
                // focus.
                EXPECT_TRUE(shell.window->focusWidget() && shell.window->focusWidget()->isVisible()
                    && qobject_cast<ListBox*>(shell.window->focusWidget()))
                    << int(page) << " " << int(zone);
            }
        }
        // Fails when the 20 rounds ran out before the shoulder button led back to the tabs.
        EXPECT_EQ(nav.Zone(), PadZone::Tabs) << int(page);
        return seen;
    }

    static inline double now = 0;
    // Initialised before the constructor's body runs, so it still holds the real clock.
    double (*saved)() = PadPoll::Clock;
    // Declared before the shell, so the FS-UAE folder outlives the shell that uses it.
    FsuaeFolder fsuae;
    ShellFixture shell;
    std::optional<VirtualPads> pads;
    VirtualPad* pad = nullptr;
};

TEST_F(PadWindow, APadAlonePicksAGameStartsItSwitchesPagesAndSetsOptions)
{
    Open();
    MainController& c = C();
    PadNavigator& nav = Nav();
    ASSERT_EQ(c.Ui().GameList->topLevelItemCount(), 3);

    // The first press only shows the highlight, in the game list, with the hint.
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(nav.Visible());
    EXPECT_EQ(nav.Zone(), PadZone::Games);
    EXPECT_EQ(c.Shell().StatusText(), PadPoll::HintText());
    EXPECT_EQ(SelectedGameRow(), 0);

    // The areas of the Play page in order.
    QList<PadZone> walked;
    // Five presses make a full round, from Games back to Games.
    for (int i = 0; i < 5; ++i) {
        Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        walked.append(nav.Zone());
    }
    EXPECT_EQ(walked,
        (QList<PadZone>{PadZone::Panel, PadZone::Tabs, PadZone::Toolbar, PadZone::Filters, PadZone::Games}));

    // A controller row chosen with A; B closes the menu without a change.
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(nav.Zone(), PadZone::Panel);
    QComboBox* controllers = c.Ui().ControllerMenu;
    // The bound ends the search when the menu cannot be reached; the assertion after it then
    // reports that.
    for (int i = 0; i < 12 && nav.CurrentControl() != controllers; ++i)
        Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(nav.CurrentControl(), controllers);
    // The device list is read in the background, so the pad's row appears some time after the
    // window has opened.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return controllers->findText("Couch Pad") >= 0; }, 20'000));
    // From the pad to the keyboard, or back.
    const int before = controllers->currentIndex();
    // Picks a neighbouring row so that one press is enough: from row 0 the wanted row is 1, one
    // press down; from row 2 it is also 1, one press up.
    const int wanted = before == 0 ? 1 : before - 1;
    const auto towards = wanted > before ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP;
    Press(SDL_CONTROLLER_BUTTON_A);
    Press(towards);
    // Moving in the pad's menu only moves its highlight. The combo box keeps its row until A
    // confirms, which is why B can leave without undoing anything.
    EXPECT_EQ(controllers->currentIndex(), before);
    ASSERT_TRUE(c.Ui().PadMenu->isVisible());
    const QString artefacts = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(artefacts);
    EXPECT_TRUE(shell.window->grab().save(artefacts + "/pad-navigation.png"));
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(controllers->currentIndex(), before);
    EXPECT_FALSE(c.Ui().PadMenu->isVisible());
    Press(SDL_CONTROLLER_BUTTON_A);
    Press(towards);
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(controllers->currentIndex(), wanted);

    Press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(nav.Zone(), PadZone::Games);

    // Down picks the next game; A goes to the start button; A starts it.
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(SelectedGameRow(), 1);
    ASSERT_TRUE(c.CurrentGame());
    const QString picked = c.CurrentGame()->Name;
    // A on a game does not start it yet; it moves to the start button, and the second A starts the
    // game.
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(nav.Zone(), PadZone::Panel);
    EXPECT_EQ(shell.window->focusWidget(), c.Ui().ActionButton.data());
    Press(SDL_CONTROLLER_BUTTON_A);
    // Spaces become underscores in the file name: Moon Maze is written as Moon_Maze.fs-uae. The
    // name is copied first because replace changes the string it is called on.
    const QString written
        = shell.folder.File("UserData/Launch/" + QString(picked).replace(' ', '_') + ".fs-uae");
    ASSERT_TRUE(QFileInfo::exists(written)) << qPrintable(c.Shell().StatusText());
    EXPECT_TRUE(shell.folder.Read("UserData/Launch/" + QString(picked).replace(' ', '_').toUtf8() + ".fs-uae")
                    .startsWith("amiga_model = A500"));
    ASSERT_TRUE(ShellFixture::WaitFor([] { return FSUAE::EmulatorCoreRunning(); }));
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);

    // B goes back to the games.
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(nav.Zone(), PadZone::Games);

    // The tab area switches pages: Join, Host, Friends, Options.
    Presses(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 3);
    // Backwards from Games the areas are Filters, Toolbar and Tabs, hence three presses.
    ASSERT_EQ(nav.Zone(), PadZone::Tabs);
    const QList<Page> pages{Page::Join, Page::Host, Page::Friends, Page::Options};
    for (Page page : pages) {
        Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        EXPECT_EQ(c.Mode(), page);
    }
    // The options are filled in after the page is shown; moving on before that would find an empty
    // area.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !nav.ZoneControls(PadZone::Options).isEmpty(); }));

    // On the options: a pop-up changed through the pad choice menu, and a check box ticked.
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(nav.Zone(), PadZone::Options);
    QComboBox* popup = nullptr;
    AmigaCheck* check = nullptr;
    for (int i = 0; i < 200 && !(popup && check); ++i) {
        QWidget* control = nav.CurrentControl();
        // Takes a pop-up that stands on row 0 and has a second row, so that one press down and A
        // must end on row 1.
        if (!popup && qobject_cast<QComboBox*>(control) && qobject_cast<QComboBox*>(control)->count() > 1
            && qobject_cast<QComboBox*>(control)->currentIndex() == 0) {
            popup = qobject_cast<QComboBox*>(control);
            Press(SDL_CONTROLLER_BUTTON_A);
            EXPECT_TRUE(c.Ui().PadMenu->isVisible());
            Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            Press(SDL_CONTROLLER_BUTTON_A);
            EXPECT_FALSE(c.Ui().PadMenu->isVisible());
            EXPECT_EQ(popup->currentIndex(), 1);
        } else if (!check && qobject_cast<AmigaCheck*>(control)) {
            check = qobject_cast<AmigaCheck*>(control);
            const bool was = check->Value();
            Press(SDL_CONTROLLER_BUTTON_A);
            EXPECT_NE(check->Value(), was);
        }
        // Also pressed after a control was changed, so the search goes on with the next one until
        // both kinds are found or 200 steps are used.
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    EXPECT_TRUE(popup && check);
}

TEST_F(PadWindow, AMessageBoxInFrontIsAnsweredWithAAndB)
{
    Open();
    for (const auto& [button, expected] : {std::pair{SDL_CONTROLLER_BUTTON_A, QMessageBox::Yes},
             std::pair{SDL_CONTROLLER_BUTTON_B, QMessageBox::No}}) {
        QMessageBox box(QMessageBox::Question, "Pelloquin", "Go on?", QMessageBox::Yes | QMessageBox::No,
            shell.window.get());
        // Yes is the default button, so B has to answer No in spite of it.
        box.setDefaultButton(QMessageBox::Yes);
        bool pressed = false;
        // exec blocks until the box closes, so the presses are queued beforehand and run inside
        // its event loop.
        QTimer::singleShot(0, &box, [&] {
            // If the box does not come to the front within five seconds it is rejected, because
            // exec would otherwise wait forever. `pressed` then stays false, which tells this case
            // from an answer given by the pad.
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, 5'000)) {
                box.reject();
                return;
            }
            Step(); // the poll that finds the box in front, nothing held
            Press(button);
            pressed = true;
        });
        box.exec();
        EXPECT_TRUE(pressed);
        EXPECT_EQ(box.standardButton(box.clickedButton()), expected);
    }
}

TEST_F(PadWindow, EveryControlOfEveryPageIsReachableAndNoAreaPointsAtAHiddenControl)
{
    Open();
    Press(SDL_CONTROLLER_BUTTON_A); // shows the highlight
    Press(SDL_CONTROLLER_BUTTON_B);
    for (Page page : {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options}) {
        C().SetMode(page);
        // Without the wait the options area could still be empty, and the walk would pass without
        // having checked a single control.
        if (page == Page::Options) {
            ASSERT_TRUE(
                ShellFixture::WaitFor([&] { return !Nav().ZoneControls(PadZone::Options).isEmpty(); }));
        }
        Nav().SetZone(PadZone::Tabs);
        WalkEveryZone();
    }
}

TEST_F(PadWindow, TheLobbyRoomTheLocalPlayersSetupAndTheFriendsPageAreWalkedToEveryControl)
{
    // The lobby further down needs a game server in the catalogue.
    Open(true);
    Press(SDL_CONTROLLER_BUTTON_A); // shows the highlight
    Press(SDL_CONTROLLER_BUTTON_B);
    MainController& c = C();
    // The controls of the list that the walk did not reach, by class and caption.
    const auto unreached = [](const QSet<QWidget*>& reached, const QList<QWidget*>& controls) {
        // Collects descriptions instead of a yes or no, so that a failed comparison with an empty
        // list prints what was missed. A control that does not exist is listed as "none", and the
        // last number is 1 for a visible control and 0 for a hidden one.
        QStringList missed;
        for (QWidget* control : controls)
            if (!control || !reached.contains(control))
                missed << (control ? QString::fromLatin1(control->metaObject()->className())
                            + QLatin1Char(' ') + control->property("text").toString() + QLatin1Char(' ')
                            + QString::number(control->isVisible())
                                   : QStringLiteral("none"));
        return missed;
    };

    // The local players' setup over the Play page.
    c.SetMode(Page::Play);
    c.Ui().GameList->setCurrentItem(c.Ui().GameList->topLevelItem(0));
    c.Room().OpenLocalSetup();
    ASSERT_TRUE(c.Room().LocalOpen());
    QSet<QWidget*> reached;
    Nav().SetZone(PadZone::Tabs);
    // The sets must match exactly: the toolbar, filters and games covered by the setup may not be
    // entered either.
    EXPECT_EQ(WalkEveryZone(&reached),
        (QSet<PadZone>{PadZone::Tabs, PadZone::Members, PadZone::RoomButtons, PadZone::Panel}));
    EXPECT_TRUE(reached.contains(c.Room().Local().Button(QStringLiteral("Back to the games"))));
    EXPECT_TRUE(reached.contains(c.Ui().ActionButton));
    c.Room().CloseLocalSetup();

    // A lobby opened on the Host page covers it with the room.
    c.SetMode(Page::Host);
    c.Ui().GameList->setCurrentItem(c.Ui().GameList->topLevelItem(0));
    c.Lobby().OpenLobby(2, false, 0);
    // Needs both the server's answer and the room on screen; the walk would otherwise go over the
    // Host page itself.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return c.Lobby().StateData() && c.Room().RoomShown(); }))
        << qPrintable(c.Shell().StatusText());
    reached.clear();
    Nav().SetZone(PadZone::Tabs);
    EXPECT_EQ(WalkEveryZone(&reached),
        (QSet<PadZone>{
            PadZone::Tabs, PadZone::Members, PadZone::RoomButtons, PadZone::RoomChat, PadZone::Panel}));
    EXPECT_EQ(unreached(reached,
                  {c.Room().Button(QStringLiteral("Invite friend...")),
                      c.Room().Button(QStringLiteral("Change game...")), c.Room().ChatField(),
                      c.Room().Button(QStringLiteral("Send"))}),
        QStringList());
    // B goes back to the members.
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Nav().Zone(), PadZone::Members);
    EXPECT_EQ(shell.window->focusWidget(), static_cast<QWidget*>(c.Room().List()));
    c.Lobby().ExitLobby(QString());

    // The Friends page of a person signed in: its lists and every control, by name wherever it is laid.
    QFile account(Twitch::FileFor());
    ASSERT_TRUE(account.open(QIODevice::WriteOnly));
    account.write("login=ann\ndisplay_name=Ann\nuser_id=7\naccess_token=acc\n");
    // Closing writes the account out before Twitch is reset and the Friends page is opened.
    account.close();
    Twitch::ResetForTest();
    c.SetMode(Page::Friends);
    const FriendsControls& ui = c.Social().Controls();
    // The page's controls are made late. `ui` is a reference, so it shows them as they appear, and
    // the pointer is tested before it is used.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return ui.FrList && ui.FrList->isVisible(); }));
    reached.clear();
    Nav().SetZone(PadZone::Tabs);
    const QSet<PadZone> walked = WalkEveryZone(&reached);
    for (PadZone zone : {PadZone::Friends, PadZone::FriendButtons, PadZone::Requests, PadZone::Available,
             PadZone::FriendStatus, PadZone::Blocked, PadZone::FriendChat, PadZone::ChatButtons})
        EXPECT_TRUE(walked.contains(zone)) << int(zone);
    EXPECT_EQ(unreached(reached, {ui.FrAddBox, ui.FrVisPop, ui.FrShowGame, ui.FrChatBox}), QStringList());
    // Twitch's state is shared by the process and is not left signed in for the next test.
    Twitch::ResetForTest();
}

} // namespace pad_window_test
