/*
 * Runs the program's start as a chain of timed steps, each leaving the event loop free before the
 * next. StartUp prepares the window and the sort order, StartUp2 loads the catalogue, StartUp2b
 * fills in what depends on it and the controller menu, and StartUp3 shows the start page and sets
 * off the background checks. The steps share skipAutoRefresh, splashWaiting and ready, and must
 * run in this order. StartupReminders comes last, on its own timer, with messages that can wait.
 */
#include "app/App.h"
#include "app/EndNotes.h"
#include "app/InstanceWindow.h"
#include "app/PlainText.h"
#include "appearance/AmigaCheck.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/DataListings.h"
#include "fsuae/Folders.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/shell/FreezeScope.h"
#include "mainwindow/splash/SplashScreen.h"
#include "update/Updater.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {

// Reads through a double, so "1.9" gives 1, and text that is not a number gives 0 rather than an
// error.
int SettingAsInt(const QString& key, const QString& fallback)
{
    return int(Prefs::Read(key, fallback).trimmed().toDouble());
}

// Sort settings of older versions are reset once each: the stored sort is trusted only after all ran.
void MigrateSortSettings(int& column, bool& descending)
{
    // The columns are renumbered once: 6 becomes 5, and 5 becomes 0. The marker is needed because
    // a second run would turn the new 5 into 0.
    if (Prefs::Read(QStringLiteral("sort_v43"), QString()) != QLatin1String("1")) {
        if (column == 6)
            column = 5;
        else if (column == 5)
            column = 0;
        Prefs::Write(QStringLiteral("sort_v43"), QStringLiteral("1"));
        Prefs::Write(QStringLiteral("sort_col"), QString::number(column));
    }
    // A column outside 0 to 5 is put right in memory only; the stored value stays as it was.
    if (column < 0 || column > 5)
        column = 0;
    // The stored direction replaces whatever the caller passed in.
    descending = Prefs::IsOn(QStringLiteral("sort_desc"), false);
    for (const char* key : {"sort_v230", "sort_v292", "sort_v338"}) {
        if (Prefs::Read(QString::fromLatin1(key), QString()) == QLatin1String("1"))
            continue;
        // One missing marker is enough to lose the stored sort. With sort_v338 unset and column 3
        // descending stored, the result is column 0 ascending, written back along with the marker.
        column = 0;
        descending = false;
        Prefs::Write(QStringLiteral("sort_col"), QStringLiteral("0"));
        Prefs::Write(QStringLiteral("sort_desc"), QStringLiteral("0"));
        Prefs::Write(QString::fromLatin1(key), QStringLiteral("1"));
    }
}

// The page the program opens on: the game page stored last, Play when none is.
Page StartPage()
{
    // The range test guards the cast: a stored 7 or -1 gives Play instead of a value outside the
    // game pages.
    const int stored = SettingAsInt(QStringLiteral("tab"), QStringLiteral("0"));
    return stored >= 0 && stored <= 2 ? static_cast<Page>(stored) : Page::Play;
}

} // namespace

void MainController::WriteInstanceWindow()
{
    LAST_STEP("MainController.WriteInstanceWindow");
    AnnounceInstanceWindow(shell.Win(), App::InstanceName());
}

void MainController::StartUp()
{
    LAST_STEP("MainController.StartUp");
    WriteInstanceWindow();
    layoutUnlocked = Prefs::IsOn(QStringLiteral("layout_unlocked"), false);
    // The menus are built here only if they have not been built already, so the menu bar is not
    // filled twice.
    if (shell.Win() && shell.Win()->menuBar() && !(menus && menus->Built())) {
        BuildMenus();
        AttachMenuBarHandler();
    }
    cards->thumbs.State().StartUp();
    filters->LoadCollapsed();
    Results().ConfigureLists();
    // The page and view index are set while the shell is marked busy, which change handlers such
    // as OnControllerChanged test so as to ignore changes made by the program. It ends before
    // ApplyView.
    WindowShell::BusyScope busy(shell);
    if (SettingAsInt(QStringLiteral("tab"), QStringLiteral("0")) == 2)
        shell.SetCurrentPage(Page::Host);
    if (Ui().ViewMenu)
        Ui().ViewMenu->setCurrentIndex(pages->SavedViewIndex());
    // Host is current only while the view menu is set. Play is the page from here on, whatever was
    // stored, until StartUp3 picks the real start page.
    shell.SetCurrentPage(Page::Play);
    busy.End();
    pages->ApplyView();
    int sortCol = SettingAsInt(QStringLiteral("sort_col"), QStringLiteral("0"));
    bool sortDesc = Results().SortDescending();
    MigrateSortSettings(sortCol, sortDesc);
    Results().SetSort(sortCol, sortDesc);
    Splash().Step(0.1, QStringLiteral("Reading the game list..."));
    StartMark(QStringLiteral("window ready"));
    Later(times.chainStep, &MainController::StartUp2);
}

// Unlike its neighbours this step sets no timer for the next one; it passes the load a value that
// says it belongs to the start.
void MainController::StartUp2()
{
    LAST_STEP("MainController.StartUp2");
    catalogue->Load(CatalogueUpdates::Then::StartUp);
}

void MainController::StartUp2b()
{
    LAST_STEP("MainController.StartUp2b");
    StartMark(QStringLiteral("game list read"));
    Splash().Step(0.45, QStringLiteral("Setting up..."));
    if (Ui().StreamCheck) {
        // Setting the box from the stored choice must not look like a click by the user, hence the
        // busy mark around it.
        WindowShell::BusyScope busy(shell);
        Ui().StreamCheck->SetValue(Prefs::IsOn(QStringLiteral("broadcast"), false));
        busy.End();
        if (cat)
            Ui().StreamCheck->setToolTip(PlainToolTip(cat->Setting(QStringLiteral("stream_info"),
                QStringLiteral(
                    "Lets the Pelloquin streamer-client join your session as a spectator and broadcast "
                    "it to https://www.twitch.tv/pelloquin"))));
    }
    const QString controller = Prefs::Read(QStringLiteral("controller"), QString());
    QStringList devices;
    // The saved device goes in by name without asking whether it is plugged in. Keyboard choices
    // are left out, as they are not controllers. The recheck scheduled below comes later, so the
    // menu is usable meanwhile.
    if (!controller.isEmpty() && controller != QLatin1String("Keyboard")
        && !FSUAE::KeyboardLayouts().contains(controller))
        devices << controller;
    pad->FillControllersFrom(devices);
    pad->ForgetControllerCheck();
    shell.Later(times.recheckControllers, pad.get(), &PadInput::RecheckControllers);
    StartMark(QStringLiteral("controllers menu"));
    Later(times.chainStep, &MainController::StartUp3);
}

void MainController::StartUp3()
{
    LAST_STEP("MainController.StartUp3");
    pages->LoadSavedFilters();
    const Page startPage = StartPage();
    {
        FreezeScope freeze(shell);
        // Join has no list of its own to restore, so the last list page is restored beneath it.
        // With Host stored, Host itself is restored.
        const Page restored = startPage == Page::Join ? pages->LastCatMode() : startPage;
        if (pages->ModeStates().contains(restored)) {
            shell.SetCurrentPage(restored);
            pages->RestoreModeState(restored);
            pages->SetLastCatMode(restored);
        }
        // The state just restored already holds the list, so SetMode is kept from refreshing it
        // again.
        skipAutoRefresh = true;
        SetMode(startPage);
        skipAutoRefresh = false;
        for (QWidget* shown :
            {Ui().TabBar.data(), Splash().Logo(), static_cast<QWidget*>(shell.StatusLabel())}) {
            if (shown)
                shown->show();
        }
    }
    RefreshListChrome();
    StartMark(QStringLiteral("tab shown"));
    Splash().Step(0.6, QStringLiteral("Checking ") + ServiceName + QStringLiteral(" for new games..."));
    // Set before the timer is started and before the checks, because both SplashTimeout and
    // FinishSplash do nothing while it is false.
    splashWaiting = true;
    Later(times.splashTimeout, &MainController::SplashTimeout);

    if (startPage == Page::Join)
        shell.Later(times.refreshSessions, servers.get(), &GameServers::RefreshSessions);
    catalogue->StartChecks();
    Later(times.fetchStats, &MainController::FetchStats);
    shell.Later(times.closeLobbies, lobby.get(), &LobbyClient::CloseAbandonedLobbies);
    // The note is shown from the event loop, so a message box cannot hold up the rest of this
    // step.
    if (const QString note = Updater::CleanUp(); !note.isEmpty())
        QTimer::singleShot(0, this, [note] { App::TellUser(note); });
    Later(times.autoUpdateCheck, &MainController::AutoUpdateCheck);
    if (twitch->TwitchSignedIn())
        shell.Later(times.startupTwitch, twitch.get(), &Broadcast::StartupTwitch);
    if (twitch->IsStreamerClient()
        && Prefs::Read(QStringLiteral("streamer_auto"), QString()) == QLatin1String("1"))
        shell.Later(times.streamerAutoStart, twitch.get(), &Broadcast::StreamerAutoStart);
    Later(times.reminders, &MainController::StartupReminders);
    // The page, the filters and the timers above are in place before the window counts as ready
    // and StartedUp is sent.
    ready = true;
    shell.Later(times.padTick, pad.get(), &PadInput::PadTick);
    emit StartedUp();
}

void MainController::StartupReminders()
{
    LAST_STEP("MainController.StartupReminders");
    // The reminder starts at 182 days, about half a year, and is left out when the thumbnail cache
    // is turned off.
    if (ThumbsAgeDays() >= 182
        && Prefs::Read(QStringLiteral("thumb_cache"), QStringLiteral("1")) != QLatin1String("0"))
        ShowStatus(QStringLiteral("Your downloaded thumbnails are over 6 months old: Options > Rebuild all, "
                                  "to get the newest pictures."));
    // Settings the store left unread stay so until the person changes them: say which.
    if (const QString refused = Prefs::Refusal(); !refused.isEmpty())
        App::TellUser(refused);
    // What the last run could not say while the system ended it, a Twitch account that could not be
    // read, and why the folders beside the program were passed over: the last said once, and again
    // only when a reason changes.
    QStringList said;
    if (const QString notes = EndNotes::Take(); !notes.isEmpty())
        said << notes;
    if (const QString unread = twitch->TwitchUnread(); !unread.isEmpty())
        said << unread;
    QStringList folderNotes = FSUAE::BesideFolderNotes();
    folderNotes.prepend(LocalDB::DataFolderNote());
    // Empty notes are removed before joining, so a run with nothing to report gives an empty text
    // and no stray spaces.
    folderNotes.removeAll(QString());
    const QString dataNote = folderNotes.join(QLatin1Char(' '));
    // The note is said only when it differs from the one stored. An empty note does not clear the
    // stored one, so the same reason coming back later is not repeated.
    if (!dataNote.isEmpty() && dataNote != Prefs::Read(QStringLiteral("data_folder_note"), QString())) {
        said << dataNote;
        Prefs::Write(QStringLiteral("data_folder_note"), dataNote);
    }
    // The notes are joined into one status line, as separate calls would replace each other.
    if (!said.isEmpty())
        ShowStatus(said.join(QLatin1Char(' ')));
    running->WatchIfIdle();
}
