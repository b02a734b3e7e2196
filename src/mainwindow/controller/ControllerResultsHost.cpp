/*
 * Answers the result list's questions and carries out its requests by forwarding each call to the
 * controller or to the part of it that holds the data, such as the page switch, the running games
 * or the game servers. Nothing is cached here, so a change made through one method is seen by the
 * next call that reads the same part. The layout and the chat box may be absent, and the methods
 * that use them check for that first.
 */
#include "mainwindow/controller/ControllerResultsHost.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/stats/PlayStatistics.h"

#include <QLabel>
#include <QMenu>
#include <QTextEdit>

// Binds the reference and calls nothing on the controller, so building a host asks nothing of the
// controller's parts.
ControllerResultsHost::ControllerResultsHost(MainController& controller)
    : c(controller)
{
}

QSharedPointer<Catalog> ControllerResultsHost::ShownCatalog() const
{
    return c.Cat();
}

const ListSettings& ControllerResultsHost::List() const
{
    return c.Pages().List();
}

bool ControllerResultsHost::Grouped() const
{
    return c.Pages().Grouped();
}

bool ControllerResultsHost::ThumbView() const
{
    return c.Pages().ThumbView();
}

ListBox* ControllerResultsHost::GameList() const
{
    return c.Ui().GameList;
}

std::optional<Page> ControllerResultsHost::ListId(const ListBox* list) const
{
    return c.ListId(list);
}

bool ControllerResultsHost::Ready() const
{
    return c.Ready();
}

CatGamePtr ControllerResultsHost::CurrentGame() const
{
    return c.CurrentGame();
}

// Makes just the show call. SetCurrentGame below is a separate request, whereas the room host's
// ShowGame makes both, in that order.
void ControllerResultsHost::ShowGame(const CatGamePtr& game)
{
    c.ShowGame(game);
}

QList<CatGamePtr> ControllerResultsHost::LocalGames() const
{
    return c.Running().LocalGames();
}

double ControllerResultsHost::LocalScanned() const
{
    return c.Running().LocalScanned();
}

void ControllerResultsHost::ScanLocalGames(bool forgetThumbs)
{
    c.ScanLocalGames(forgetThumbs);
}

// A static lookup: the answer doesn't go through this host's controller.
QString ControllerResultsHost::LocalConfigFolder() const
{
    return RunGames::LocalConfigFolder();
}

qint64 ControllerResultsHost::PlaysFor(const CatGame& game)
{
    return c.PlaysFor(game);
}

// HotMode is read from the page's list settings at the moment of this call, and the result is a
// function to apply to one game after another. After changing the list settings, ask for a new
// function instead of keeping the old one. PlaysFor asks the controller about a single game
// instead.
std::function<qint64(const CatGame&)> ControllerResultsHost::PlaysNow()
{
    return c.Plays().PlaysAsNow(c.Pages().List().HotMode);
}

QString ControllerResultsHost::PlaysHeader() const
{
    return c.PlaysHeader();
}

void ControllerResultsHost::DropThumbQueue()
{
    c.Cards().thumbs.State().DropQueue();
}

void ControllerResultsHost::UpdateGridScroll()
{
    c.UpdateGridScroll();
}

// Falls back to "chips" as long as the controller has no layout, so the list gets a usable answer
// at that stage too.
QString ControllerResultsHost::VerWhere() const
{
    return c.Layout() ? c.Layout()->VerWhere() : QStringLiteral("chips");
}

void ControllerResultsHost::LayoutChanged()
{
    // Without a layout there is nothing to notify, and the call does nothing.
    if (c.Layout())
        c.Layout()->LayoutChanged();
}

bool ControllerResultsHost::BgBehind(QPainter& g, const QWidget* control)
{
    return c.Look().BgBehind(g, control);
}

QColor ControllerResultsHost::SeeColor(const QColor& colour, int divisor)
{
    return c.Look().SeeColor(colour, divisor);
}

void ControllerResultsHost::SetCurrentGame(const CatGamePtr& game)
{
    c.SetCurrentGame(game);
}

// Overwrites the page switch's own settings through the reference it returns, so List() gives the
// new values straight away. No refresh is called here; a caller that needs the list redrawn must
// ask for it separately.
void ControllerResultsHost::SetList(const ListSettings& list)
{
    c.Pages().List() = list;
}

void ControllerResultsHost::ShowPage(Page page)
{
    c.SetMode(page);
}

void ControllerResultsHost::ClearAll()
{
    c.OnClearPressed();
}

// The four results come back through the reference parameters; only the width is an input.
void ControllerResultsHost::GridMetrics(
    int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const
{
    c.GridMetrics(width, columns, cardWidth, cardHeight, imageHeight);
}

// An empty file list means no changes, so the answer is false.
bool ControllerResultsHost::HasDiskChanges(const CatGamePtr& game)
{
    return !c.Servers().DiskChangeFiles(game).isEmpty();
}

void ControllerResultsHost::DeleteDiskChanges(const CatGamePtr& game)
{
    c.Servers().DeleteDiskChanges(game);
}

void ControllerResultsHost::SuggestChanges(const CatGamePtr& game)
{
    c.SuggestChanges(game);
}

void ControllerResultsHost::EditGameSettings()
{
    c.EditGameSettings();
}

void ControllerResultsHost::ReportProblem()
{
    c.ReportProblem(true);
}

bool ControllerResultsHost::TwitchSignedIn()
{
    return c.Twitch().TwitchSignedIn();
}

// Replaces the whole text of the chat box, hides the hint and leaves the keyboard focus there with
// the caret after the last character. Returns false, with nothing changed, when the friends panel
// isn't built or has no chat box, so the caller can react to that.
bool ControllerResultsHost::PutInChatBox(const QString& text)
{
    if (!c.Social().Built() || !c.Social().ChatBox())
        return false;
    // Anything the user had already typed is lost here, as setPlainText replaces the content
    // instead of adding to it.
    c.Social().ChatBox()->setPlainText(text);
    if (c.Social().ChatHint())
        c.Social().ChatHint()->hide();
    c.Social().ChatBox()->setFocus();
    // textCursor() returns a copy, so moving it has no effect on the box until setTextCursor puts
    // it back. After setPlainText("hello") the caret stands at position 0, and these steps take it
    // to 5, ready for more typing.
    QTextCursor caret = c.Social().ChatBox()->textCursor();
    caret.movePosition(QTextCursor::End);
    c.Social().ChatBox()->setTextCursor(caret);
    return true;
}

bool ControllerResultsHost::InLobby() const
{
    return c.Lobby().InLobby();
}

bool ControllerResultsHost::LobbyIsHost() const
{
    return c.Lobby().IsHost();
}

const nlohmann::json* ControllerResultsHost::LobbyState() const
{
    return c.Lobby().State();
}

Page ControllerResultsHost::LobbyTab() const
{
    return c.Lobby().Tab();
}

void ControllerResultsHost::LobbyUseGame()
{
    c.Room().LobbyUseGame();
}

void ControllerResultsHost::HostSession()
{
    c.Servers().HostSession();
}

bool ControllerResultsHost::EmulatorBusy() const
{
    return c.Running().EmuBusy();
}
