/*
 * Serves the lobby room and the local players setup: it shows or hides the list area they cover,
 * asks the user questions, and looks up games, seats, saved states and input devices. Most methods
 * forward to one part of the controller, while a few combine parts or turn a missing value into a
 * plain default such as 0, an empty string or an invalid colour. Lookups that use a game's fields
 * dereference the pointer, so they need a real game. CoverListArea holds the visibility rules, and
 * must agree with what each page shows when it is uncovered.
 */
#include "mainwindow/controller/ControllerRoomHost.h"

#include "app/App.h"
#include "app/AskUser.h"
#include "app/ChoiceWindow.h"
#include "appearance/AmigaCheck.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "fsuae/ConfigText.h"
#include "fsuae/DataListings.h"
#include "fsuae/PadVersions.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LocalPlayers.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/splash/SplashScreen.h"
#include "options/NameTags.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>

ControllerRoomHost::ControllerRoomHost(MainController& controller)
    : c(controller)
{
}

QWidget* ControllerRoomHost::Content()
{
    return c.Ui().Content;
}

// An empty rectangle stands for a session list that doesn't exist yet.
QRect ControllerRoomHost::SessionListRect()
{
    return c.Ui().SessionList ? c.Ui().SessionList->geometry() : QRect();
}

Page ControllerRoomHost::Mode()
{
    return c.Mode();
}

// Decides the visibility of the list area's controls from the page and the covered flag. Covered
// wins: with true, both list and join are false and every control set here is hidden. On
// Page::Play, uncovered and with thumbView on, the search and filter controls, Grid and its scroll
// bar are shown, while GameList and the session controls are hidden. On a page other than Play,
// Host or Join both flags are false too, so uncovering shows none of them.
void ControllerRoomHost::CoverListArea(bool covered)
{
    // The shell is told first, so the flag is already up to date when the calls below reach other
    // parts of the window.
    c.Shell().SetListCovered(covered);
    const Page m = c.Mode();
    const bool list = (m == Page::Play || m == Page::Host) && !covered;
    const bool join = m == Page::Join && !covered;
    const bool thumbs = c.Pages().ThumbView();
    // Without a layout the count label is assumed to have room.
    const bool countRoom = !c.Layout() || !c.Layout()->CountNoRoom();
    // The casts give the braced list one element type; the controls are of different classes, and
    // the loop couldn't deduce a type from them otherwise.
    for (QWidget* control :
        {static_cast<QWidget*>(c.Ui().SearchBox), static_cast<QWidget*>(c.Ui().PresetMenu),
            static_cast<QWidget*>(c.Ui().ViewMenu), static_cast<QWidget*>(c.Ui().FiltersTitle),
            static_cast<QWidget*>(c.Ui().ClearButton), static_cast<QWidget*>(c.Ui().FilterList)})
        c.SetVis(control, list);
    c.SetVis(c.Ui().CountLabel, list && countRoom);
    // GameList and Grid exclude each other: both depend on list, and thumbs picks one of them.
    c.SetVis(c.Ui().GameList, list && !thumbs);
    c.SetVis(c.Ui().Grid, list && thumbs);
    c.Look().SetBar(c.Ui().GridScroll, list && thumbs);
    c.SetVis(c.Ui().ServerHealthBar, join);
    // The bar is sized only when it is about to be seen.
    if (join)
        c.Servers().SizeHealthBar();
    c.SetVis(c.Ui().RefreshButton, join);
    c.SetVis(c.Ui().SessionList, join);
    const bool streamer = join && c.Twitch().IsStreamerClient();
    c.SetVis(c.Ui().StreamerCheck, streamer);
    c.SetVis(c.Ui().ObsButton, streamer);
    c.SetVis(c.Ui().ScriptsCheck, join && c.Running().ScriptOptionsOn());
    // Comes last because the SetVis calls above don't know which boxes the layout hides; earlier,
    // they could show such a box again.
    if (c.Layout())
        c.Layout()->ApplyBoxHiding();
}

void ControllerRoomHost::CheckFAway()
{
    if (c.Layout())
        c.Layout()->CheckFAway();
}

void ControllerRoomHost::ThemeNewControls()
{
    // The overlays stay above the screens' new controls.
    if (c.Ui().BigPic)
        c.Ui().BigPic->raise();
    c.Look().ApplyTheme();
}

void ControllerRoomHost::SetRole(QWidget* control, const QString& role)
{
    c.Role(control, role);
}

void ControllerRoomHost::PlaceBackButton(QPushButton* button)
{
    c.PlaceBottom(button, 1064, 698, 120, 32);
    // Named, the start area's layout keeps it at its right edge whatever the window's width.
    c.Shell().SetControl(Ctl::LobbyBackButton, button);
}

QPushButton* ControllerRoomHost::ActionButton()
{
    return c.Ui().ActionButton;
}

void ControllerRoomHost::ShowStatus(const QString& text)
{
    c.Shell().ShowCoverStatus(text);
}

// The same rule as the Twitch state's: a guest in a lobby, or a user blocked from broadcasting, cannot tick
// it.
void ControllerRoomHost::SyncStreamCheck(bool memberNotHost)
{
    if (c.Ui().StreamCheck)
        c.Ui().StreamCheck->setEnabled(!memberNotHost && !c.Twitch().StreamBlocked());
}

// A cover that exists but isn't visible doesn't count.
bool ControllerRoomHost::WindowCovered()
{
    const QWidget* cover = c.Splash().Cover();
    return cover && cover->isVisible();
}

std::optional<bool> ControllerRoomHost::ServerAnswered(const QString& base)
{
    return c.Servers().ServerAnswered(base);
}

// Sets the current page again, so the page's rules are reapplied without a change of page.
void ControllerRoomHost::ApplyPage()
{
    c.SetMode(c.Mode());
}

void ControllerRoomHost::RefreshControllerMenu()
{
    c.Pad().RefreshControllerMenu();
}

QString ControllerRoomHost::Pref(const QString& key, const QString& fallback)
{
    return Prefs::Read(key, fallback);
}

void ControllerRoomHost::SetPref(const QString& key, const QString& value)
{
    Prefs::Write(key, value);
}

void ControllerRoomHost::Tell(const QString& message)
{
    App::TellUser(message);
}

bool ControllerRoomHost::Ask(const QString& message, const QString& explanation, const QString& action)
{
    return AskUser(c.Shell().Win(), message, explanation, action, QString());
}

int ControllerRoomHost::Choose(const QString& title, const QString& heading, const QString& detail,
    const QStringList& choices, int preselected, const QSet<int>& disabled)
{
    ChoiceWindow window;
    // Disabled is a member, not an argument of Ask, so it has to be filled in before the window is
    // opened.
    window.Disabled = disabled;
    return window.Ask(c.Shell().Win(), title, heading, detail, choices, preselected);
}

void ControllerRoomHost::InviteOnlineFriend()
{
    c.Social().InviteFromLobby();
}

// The typed text comes back through the last parameter; the returned flag is the window's own
// result.
bool ControllerRoomHost::AskText(const QString& title, const QString& heading, const QString& detail,
    const QString& initial, int maxLength, QString& text)
{
    ChoiceWindow window;
    return window.AskText(c.Shell().Win(), title, heading, detail, initial, maxLength, text);
}

CatGamePtr ControllerRoomHost::CurrentGame()
{
    return c.CurrentGame();
}

// The game is made the current one before it is shown, so code that runs during ShowGame and asks
// for the current game finds this one.
void ControllerRoomHost::ShowGame(const CatGamePtr& game)
{
    c.SetCurrentGame(game);
    c.ShowGame(game);
}

void ControllerRoomHost::ShowUnlistedGame(const QString& name)
{
    c.Servers().ShowUnlistedGame(name);
}

// Passes on the raw pointer without giving up ownership; the caller's CatGamePtr keeps the game
// alive during the call. The two checks below do the same.
bool ControllerRoomHost::LocalOnlyRefused(const CatGamePtr& game)
{
    return c.Running().LocalOnlyRefused(game.data());
}

bool ControllerRoomHost::BlockAdultBroadcast(const CatGamePtr& game)
{
    return c.Running().BlockAdultBroadcast(game.data());
}

bool ControllerRoomHost::BlockMissingGame(const CatGamePtr& game)
{
    return c.Running().BlockMissingGame(game.data());
}

QString ControllerRoomHost::ConfigBase(const CatGamePtr& game)
{
    return FSUAE::ConfigBase(game->FileName, game->Name);
}

QString ControllerRoomHost::ShowName(const QString& name)
{
    return c.ShowName(name);
}

// Limits the server side's figure to 0 through LobbyClient::MaxSlots, so callers can use it as a
// seat count directly: -1 becomes 0, and a figure above the maximum becomes the maximum.
int ControllerRoomHost::LobbySeatsFor(const CatGamePtr& game)
{
    return qBound(0, c.Servers().LobbySeatsFor(game), LobbyClient::MaxSlots);
}

// Gives 0 when there is no menu, when nothing is selected (index -1) or when the entry's data
// isn't a number. Negative data is raised to 0 as well, so -5 gives 0 and 12 stays 12.
qint64 ControllerRoomHost::SelectedState()
{
    QComboBox* menu = c.Ui().StateMenu;
    return menu && menu->currentIndex() >= 0 ? qMax<qint64>(0, menu->currentData().toLongLong()) : 0;
}

// Looks for the text under the game's ConfigID in the game page's store and fetches it only if it
// isn't there. This method doesn't put a fetched text into that store. An empty string means the
// fetch threw or ended with a status other than 200.
QString ControllerRoomHost::GameConfig(const CatGamePtr& game)
{
    const auto& texts = c.GamePageView().ConfigTexts();
    const auto cached = texts.constFind(game->ConfigID);
    if (cached != texts.cend())
        return *cached;
    c.ShowStatus(
        QStringLiteral("Fetching the configuration of ") + c.ShowName(game->Name) + QStringLiteral("..."));
    int status = 0;
    try {
        const QString text = c.Running().FetchConfig(*game, status);
        return status == 200 ? text : QString();
    } catch (const std::exception&) {
        // A failed fetch becomes an empty string here, so callers need no handler for
        // std::exception.
        return {};
    }
}

bool ControllerRoomHost::CatalogueLoaded()
{
    return !c.Cat().isNull();
}

// Local games, those with a LocalPath, get 0 without a catalogue lookup, and so does any game
// while no catalogue is loaded. HotseatOf follows the same rule for its own field.
qint64 ControllerRoomHost::PlayersMax(const CatGamePtr& game)
{
    return c.Cat() && game->LocalPath.isEmpty() ? c.Cat()->MaxOf(*game, QStringLiteral("players_max")) : 0;
}

qint64 ControllerRoomHost::HotseatOf(const CatGamePtr& game)
{
    return c.Cat() && game->LocalPath.isEmpty() ? c.Cat()->MaxOf(*game, QStringLiteral("hotseat")) : 0;
}

QString ControllerRoomHost::SlotText(const CatGamePtr& game, int seat)
{
    return c.Servers().SlotText(game, seat);
}

// SeatLabel reports the colour through its reference parameters; its label text isn't used here. A
// seat without a colour gives an invalid QColor, which the caller can detect with isValid().
QColor ControllerRoomHost::SeatColour(const CatGamePtr& game, int seat)
{
    QColor colour;
    bool hasColour = false;
    c.Servers().SeatLabel(game, seat, colour, hasColour);
    return hasColour ? colour : QColor();
}

QString ControllerRoomHost::NameTag()
{
    return Options::NameTag();
}

bool ControllerRoomHost::MouseMenu()
{
    return c.Pad().MouseMenu();
}

QString ControllerRoomHost::SelectedController()
{
    return c.Pad().SelectedController();
}

QString ControllerRoomHost::SelectedMouse()
{
    return c.Pad().SelectedMouse();
}

// The version names are passed as a function for Pads to call, while the keyboard layouts are
// listed right here, on each call.
QStringList ControllerRoomHost::LocalPads()
{
    return LocalPlayers::Pads(c.Pad().ControllerJoys(), &FSUAE::PadVersionNames, FSUAE::KeyboardLayouts());
}

QStringList ControllerRoomHost::LocalMice()
{
    return PadInput::LocalMice();
}
