/*
 * Supplies running games with the choices made in the main window, such as the page, game,
 * devices, slot and state, and passes events back, such as a started play, score files or a
 * fetched configuration. Each answer is looked up when asked for, so a change of selection between
 * two calls shows in the second. Code that needs steady values through a launch should read them
 * once and keep them.
 */
#include "mainwindow/controller/ControllerRunHost.h"

#include "app/App.h"
#include "app/AskUser.h"
#include "core/Prefs.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/savesync/SaveSync.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/shell/Browser.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/stats/PlayStatistics.h"
#include "options/NameTags.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

Page ControllerRunHost::Mode() const
{
    return c.Mode();
}

CatGamePtr ControllerRunHost::CurrentGame() const
{
    return c.CurrentGame();
}

QSharedPointer<Catalog> ControllerRunHost::Catalogue() const
{
    return c.Cat();
}

QString ControllerRunHost::ShowName(const QString& name)
{
    return c.ShowName(name);
}

QString ControllerRunHost::SelectedController()
{
    return c.Pad().SelectedController();
}

QString ControllerRunHost::SelectedMouse()
{
    return c.Pad().SelectedMouse();
}

QString ControllerRunHost::SelectedSlot()
{
    return c.Servers().SelectedSlot();
}

qint64 ControllerRunHost::SelectedState()
{
    return c.Servers().States().SelectedState();
}

// Reads the saved preference on every call and cleans it, so an edited tag takes effect without
// this host being told.
QString ControllerRunHost::NameTag()
{
    return Options::CleanTag(Prefs::Read(QStringLiteral("nametag"), QString()));
}

QString ControllerRunHost::TwitchName()
{
    return c.Twitch().TwitchName();
}

bool ControllerRunHost::IsStreamerClient()
{
    return c.Twitch().IsStreamerClient();
}

void ControllerRunHost::ShowStatus(const QString& text)
{
    c.ShowStatus(text);
    // repaint() draws at once instead of waiting for the event loop. Without it, a message set
    // just before long blocking work might not appear until that work is over.
    if (QLabel* status = c.Shell().StatusLabel())
        status->repaint();
}

QString ControllerRunHost::StatusText() const
{
    return c.Shell().StatusText();
}

void ControllerRunHost::Tell(const QString& message)
{
    App::TellUser(message);
}

bool ControllerRunHost::Ask(
    const QString& message, const QString& explanation, const QString& action, const QString& cancel)
{
    return AskUser(c.Shell().Win(), message, explanation, action, cancel);
}

void ControllerRunHost::OpenFolder(const QString& folder)
{
    // The user is told about the folder only if opening it failed.
    if (!Browser::OpenFolder(folder))
        Browser::ShowUnopenedFolder(c.Shell().Win(), folder);
}

QWidget* ControllerRunHost::StartButton() const
{
    return c.Ui().ActionButton;
}

// The stop control is a Canvas and the start control a button, so both are handed out as plain
// QWidget pointers.
QWidget* ControllerRunHost::StopButton() const
{
    return c.Ui().StopCanvas;
}

void ControllerRunHost::PlayStarted(const CatGame& game)
{
    c.Plays().ReportPlay(game);
}

void ControllerRunHost::WritePlayerFile(const QString& name)
{
    c.Sync().WritePlayerFile(name);
}

void ControllerRunHost::DownloadScoreFiles(const QString& name, const QString& config, bool network)
{
    // The entries are worked out from the name and configuration first; with none, no download is
    // started.
    const QStringList entries = c.Sync().ScoreEntriesFor(name, config);
    if (!entries.isEmpty())
        c.Sync().DownloadScoreFiles(name, entries, config, network);
}

void ControllerRunHost::UploadScoreFiles(const QString& name, const QString& config, bool network)
{
    // The ticket is the one already held at the time of the call, sent on as UTF-8 bytes.
    c.Sync().UploadScoreFiles(name, config, network, c.Twitch().HeldTicket().toUtf8());
}

void ControllerRunHost::EnsureOptions()
{
    c.WarmUp().EnsureOptionsPage(false);
}

// Fills in both reference parameters through the lobby room, so the caller has to look at nobody
// as well as at the returned flag.
bool ControllerRunHost::LocalSetupLines(QStringList& lines, bool& nobody)
{
    return c.Room().LocalStartLines(lines, nobody);
}

void ControllerRunHost::CloseLocalSetup()
{
    c.Room().CloseLocalSetup();
}

// Gives the text to the game page, whose ConfigTexts the room host's GameConfig searches before it
// fetches anything.
void ControllerRunHost::ConfigFetched(const CatGamePtr& game, const QString& text)
{
    c.GamePageView().TakeConfigText(game, text);
}
