/*
 * Answers the Friends page and the social client by passing their calls on to the controller and
 * its Twitch, lobby, layout, social and server parts. Most methods are single calls; the ones with
 * logic gather facts for an invitation, start a join or prepare hosting for a friend. Joining and
 * hosting finish later: they leave a pending lobby or invitation with another part, then change
 * the page. Optional parts such as the layout and some controls are tested for null before use, so
 * calls can come before these are built.
 */
#include "mainwindow/controller/ControllerSocialHost.h"

#include "app/App.h"
#include "app/AskUser.h"
#include "app/ChoiceWindow.h"

#include "core/WebBase.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/ChatPanel.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/social/SocialClient.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMainWindow>
#include <QUrl>

ControllerSocialHost::ControllerSocialHost(MainController& controller)
    : c(controller)
{
}

WindowShell& ControllerSocialHost::Shell()
{
    return c.Shell();
}

bool ControllerSocialHost::SignedIn()
{
    return c.Twitch().TwitchSignedIn();
}

bool ControllerSocialHost::HasValidTicket()
{
    return Twitch::HasValidTicket();
}

QString ControllerSocialHost::Ticket()
{
    return c.Twitch().TwitchTicket();
}

void ControllerSocialHost::CheckAccount()
{
    // The check demands a string for its message, so one is supplied and dropped when the method
    // returns.
    QString message; // the gate's own check says nothing
    Twitch::CheckWithServer(Net::ServiceUrl(QStringLiteral("api/")), c.Twitch().TwitchClientID(), message);
}

void ControllerSocialHost::TicketRefused()
{
    Twitch::Uncheck();
}

bool ControllerSocialHost::GameRunning()
{
    return c.Running().EmuBusy();
}

QString ControllerSocialHost::SocialGame()
{
    return c.Running().SocialGame();
}

bool ControllerSocialHost::InLobby()
{
    return c.Lobby().InLobby();
}

QString ControllerSocialHost::LobbyId()
{
    return c.Lobby().LobbyId();
}

std::optional<QString> ControllerSocialHost::LobbyTitle()
{
    // No value means the room has not been built, which a caller can tell apart from a room whose
    // title is empty.
    if (!c.Room().RoomBuilt())
        return std::nullopt;
    return c.Room().Title();
}

QString ControllerSocialHost::AvailText()
{
    return c.Social().AvailText();
}

qint64 ControllerSocialHost::ChatSince()
{
    return c.Social().Chat().Since();
}

void ControllerSocialHost::InviteFriend(const QString& login)
{
    // Both tests are needed: an invitation carries the lobby's id, so being in a lobby whose id is
    // still empty is not enough.
    if (!c.Lobby().InLobby() || c.Lobby().LobbyId().isEmpty()) {
        App::TellUser(QStringLiteral("Open a lobby first (Host a game), then invite your friends to it."));
        return;
    }
    // The game's name is taken from the room's title, and stays empty if the room is not built.
    QString game = LobbyTitle().value_or(QString());
    const QLatin1String titleWord("Lobby: ");
    // Cuts the first "Lobby: " wherever it stands, so "Lobby: Chess" loses its first 7 characters
    // and becomes "Chess". A title without the word is sent as it is.
    if (const qsizetype at = game.indexOf(titleWord); at >= 0)
        game.remove(at, titleWord.size());
    QString server;
    // The server's name is optional: without a lobby state, or without that key, the invitation
    // goes out with an empty one.
    if (const nlohmann::json* state = c.Lobby().State()) {
        const auto found = state->find("server_name");
        // The type is tested first because get<std::string>() throws when the value is not a
        // string.
        if (found != state->end() && found->is_string())
            server = QString::fromStdString(found->get<std::string>());
    }
    // The list alternates names and values, so a new field must be added as a pair.
    c.Social().Client().Act(QStringLiteral("invite"),
        {QStringLiteral("logins"), login, QStringLiteral("lobby"), c.Lobby().LobbyId(),
            QStringLiteral("game"), game, QStringLiteral("server"), server});
}

void ControllerSocialHost::ApplySocial(const nlohmann::ordered_json& reply)
{
    c.Social().ApplySocial(reply);
}

QWidget* ControllerSocialHost::Content()
{
    return c.Ui().Content;
}

void ControllerSocialHost::Role(QWidget* control, const QString& role)
{
    c.Role(control, role);
}

void ControllerSocialHost::DeepPainters(ListBox* list)
{
    // Both painters capture this host, so it must live as long as the list can still paint. They
    // replace painters set on the list earlier.
    list->PaintCellBackground = [this](ListBox* box, QPainter& g, const QRect& cell, int row, int column) {
        return c.OnDeepPaintBackground(box, g, cell, row, column);
    };
    list->PaintCellText = [this](ListBox* box, QPainter& g, const QRect& cell, int row, int column, int x,
                              int y) { return c.OnDeepPaintText(box, g, cell, row, column, x, y); };
}

void ControllerSocialHost::LayoutArea(int left, int top, int right, int bottom, const QRect& notice)
{
    if (!c.Layout())
        return;
    // The boxes are laid out before the grips are placed on them, and hiding comes last so that it
    // works on the finished layout. The page key "f" must be the same in both calls.
    c.Layout()->LayInit();
    c.Layout()->LayPage(QStringLiteral("f"), left, top, right, bottom, notice);
    if (c.LayoutEdit())
        c.LayoutEdit()->PlaceBoxGrips(QStringLiteral("f"));
    c.Layout()->ApplyBoxHiding();
}

int ControllerSocialHost::NoticeLeft()
{
    // Without a layout the answer is 0, the same as a notice at the left edge.
    return c.Layout() ? c.Layout()->NoticeLeft() : 0;
}

bool ControllerSocialHost::KeepScrollBar(const QWidget* list)
{
    // The bar stays either because the setting asks for it on all lists, or because this very list
    // is the one the look reports as hovered.
    return MainLook::ScrollShowMode() == QLatin1String("always") || c.Look().HoverBar() == list;
}

void ControllerSocialHost::ApplyBoxHiding()
{
    if (c.Layout())
        c.Layout()->ApplyBoxHiding();
}

void ControllerSocialHost::PageBuilt()
{
    // The overlays were made before the page: raised, they cover its controls again.
    for (QWidget* overlay : {c.Ui().PadMenu.data(), c.Ui().BigPic.data()}) {
        // Either overlay may be missing, and the loop then passes over it.
        if (overlay)
            overlay->raise();
    }
    // Makes the new list reachable through the window's shared controls before the theme is
    // applied.
    c.Ui().FrList = c.Social().Controls().FrList;
    c.Look().ApplyTheme();
}

QString ControllerSocialHost::TwitchName()
{
    return Twitch::Name();
}

QString ControllerSocialHost::TwitchLogin()
{
    return Twitch::Login();
}

void ControllerSocialHost::ListFill(QPainter& g, const QWidget* list, const QRect& cell, const QColor& colour)
{
    c.Look().ListFill(g, list, cell, colour);
}

void ControllerSocialHost::PendingChanged()
{
    // update() only schedules a paint, so several changes in a row can end in a single repaint of
    // the tabs.
    if (c.Ui().TabBar)
        c.Ui().TabBar->update();
}

void ControllerSocialHost::SignIn()
{
    // A second press would replace the code the person is confirming in the browser.
    if (!Twitch::IsSigningIn())
        c.Twitch().BeginTwitchSignIn();
}

bool ControllerSocialHost::Confirm(const QString& message, const QString& action)
{
    // Title, explanation and cancel text are passed empty; only the message and the action's label
    // come from the caller.
    return AskUser(c.Shell().Win(), QString(), message, QString(), action, QString());
}

// True means only that the search for the lobby has begun, not that it was found or joined. An
// empty id fails silently, while being in a lobby already is explained to the user.
bool ControllerSocialHost::JoinFriendLobby(const QString& lobbyId)
{
    if (lobbyId.isEmpty())
        return false;
    if (c.Lobby().InLobby()) {
        App::TellUser(QStringLiteral("You are already in a lobby: leave it first."));
        return false;
    }
    // The wanted id is stored before the page changes and the list is refreshed, so that the
    // sessions which come in can be matched against it.
    c.Servers().SetPendingLobbyJoin(lobbyId);
    c.ShowStatus(QStringLiteral("Looking for the lobby..."));
    c.SetMode(Page::Join);
    c.Servers().RefreshSessions();
    return true;
}

void ControllerSocialHost::HostForAvailable(const QString& login, const QString& name, const QString& file)
{
    // Stored before the game is looked up, so the invitation also stands when the user has to pick
    // a game alone.
    c.Social().Client().SetPendingInvite(login);
    // An empty file name skips the lookup. A null game from either path leads to the message that
    // asks for a pick: for "Ann" it ends in "Ann is invited when your lobby opens."
    const CatGamePtr game = file.isEmpty() ? CatGamePtr() : c.Servers().GameNamed(file);
    c.SetMode(Page::Host);
    const QString invited = name + QStringLiteral(" is invited when your lobby opens.");
    if (!game) {
        c.ShowStatus(QStringLiteral("Pick a game and press Host game: ") + invited);
        return;
    }
    // setText() signals the change of text at once, so the game is shown after it and the choice
    // comes last.
    if (c.Ui().SearchBox)
        c.Ui().SearchBox->setText(c.ShowName(game->Name));
    c.ShowGame(game);
    c.ShowStatus(QStringLiteral("Press Host game: ") + invited);
}

Social::WishedGame ControllerSocialHost::CurrentWish()
{
    const CatGamePtr& game = c.CurrentGame();
    // With no game chosen the wish is empty; otherwise it pairs the name as displayed with the
    // file name, which identifies the game.
    if (!game)
        return {};
    return {c.ShowName(game->Name), game->FileName};
}

QString ControllerSocialHost::TwitchWebBase()
{
    return Twitch::WebBase();
}

void ControllerSocialHost::OpenLink(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}

int ControllerSocialHost::Choose(
    const QString& title, const QString& heading, const QString& detail, const QStringList& choices)
{
    ChoiceWindow window;
    return window.Ask(c.Shell().Win(), title, heading, detail, choices, 0);
}

void ControllerSocialHost::AlertUser()
{
    c.AlertUser();
}

QComboBox* ControllerSocialHost::HostVisPop()
{
    return c.Ui().HostVisPop;
}

void ControllerSocialHost::Tell(const QString& message)
{
    App::TellUser(message);
}

void ControllerSocialHost::PostLobbyVisibility(const QString& visibility)
{
    // Only the host's change is posted. For a guest, or outside a lobby, the call does nothing and
    // reports nothing.
    if (c.Lobby().InLobby() && c.Lobby().IsHost())
        c.Lobby().LobbyPost(QStringLiteral("visibility"), {QStringLiteral("visibility"), visibility});
}
