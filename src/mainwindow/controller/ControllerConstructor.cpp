/*
 * Brings the main window to life: it settles the stored theme, builds the controls, fits and lays
 * out the window, and then leaves the rest to StartUp through Later. An event filter on the window
 * and on its native surface reports activation and tells the layout when the window has been
 * framed. The surface may not exist during construction, so the filter is put on it again at each
 * show of the window. The file also works out which setup steps the user still has to do.
 */
#include "app/App.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "fsuae/DownloadMarks.h"
#include "fsuae/Folders.h"
#include "fsuae/SettingsIni.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "options/NameTags.h"

#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

namespace {

// The random tag made for a user who never chose one: a letter and two digits.
bool LooksGenerated(const QString& tag)
{
    // "K47" passes, while "K4" and "KAB" do not. The length is tested first so that the three
    // indexes are valid, and the limit of 128 admits only ASCII letters, so "É47" counts as chosen
    // by the user.
    return tag.size() == 3 && tag[0].isLetter() && tag[0].unicode() < 128 && tag[1].isDigit()
        && tag[2].isDigit();
}

bool HasControllerMapping()
{
    const QString fsuae = FSUAE::Folder();
    if (fsuae.isEmpty())
        return false;
    const QString controllers = fsuae + QStringLiteral("/Controllers");
    if (!QFileInfo(controllers).isDir())
        return false;
    // Looks only at the folder's own entries, not into subfolders, and includes hidden ones.
    QDirIterator entries(controllers, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // Lowering the name lets "Pad.CONF" count, and a folder whose name ends in .conf is passed
        // over.
        if (!entry.isDir() && entry.fileName().toLower().endsWith(QLatin1String(".conf")))
            return true;
    }
    return false;
}

} // namespace

// Gives "tag map", "tag", "map" or an empty string when nothing is left to do. A tag that looks
// generated counts as not chosen.
QString MainController::SetupTodoWords()
{
    QStringList words;
    const QString tag = Options::CleanTag(Prefs::Read(QStringLiteral("nametag"), QString()));
    if (tag.isEmpty() || LooksGenerated(tag))
        words << QStringLiteral("tag");
    if (!HasControllerMapping())
        words << QStringLiteral("map");
    return words.join(QLatin1Char(' '));
}

// The window must not be null, as it is used without a test from BuildUI on. The theme and its
// font are loaded before BuildUI, which applies the theme to the new controls at its end.
void MainController::Constructor(QMainWindow* window)
{
    LAST_STEP("MainController.Constructor");
    shell.SetWin(window);
    // An older theme choice is carried over only while no appearance is stored, and only if it is
    // a known theme other than "-". Once written, the appearance takes precedence at later starts.
    const QString oldTheme = Prefs::Read(QStringLiteral("theme"), QString());
    if (Prefs::Read(QStringLiteral("appearance"), QString()).isEmpty() && oldTheme != QLatin1String("-")
        && Theme::IDs().contains(oldTheme))
        Prefs::Write(QStringLiteral("appearance"), oldTheme);
    Theme::Load(Prefs::Read(QStringLiteral("appearance"), QString()));
    Theme::LoadFont();
    FSUAE::FixDownloadBlocks();
    FSUAE::RemoveStaleSettingsWrites();
    LinuxTheme();
    LinuxDesktopEntry();
    // The marker tells a preference that was never written from one stored as empty, which is a
    // valid result meaning nothing is left to do. The words are therefore worked out here only
    // once.
    if (Prefs::Read(QStringLiteral("setup_todo"), QStringLiteral("<unset>")) == QLatin1String("<unset>"))
        Prefs::Write(QStringLiteral("setup_todo"), SetupTodoWords());
    BuildUI();
    shell.Win()->installEventFilter(this);
    WatchWindowSurface();
    Look().LoadBgPicture();
    // BuildUI has already applied the theme, but before the picture was loaded; a second pass is
    // needed only if there is one.
    if (Look().HasBgPicture())
        Look().ApplyTheme();
    AttachMenuBarHandler();
    // The window gets its size first, so that the layout pass after it measures the fitted window.
    FitToScreen();
    Relayout();
    Later(times.startUp, &MainController::StartUp);
}

bool MainController::DarkUI()
{
    LAST_STEP("MainController.DarkUI");
    return Theme::Dark();
}

// Hooks for desktop integration; the program needs nothing from them here yet.
void MainController::LinuxTheme()
{
    LAST_STEP("MainController.LinuxTheme");
}

void MainController::LinuxDesktopEntry()
{
    LAST_STEP("MainController.LinuxDesktopEntry");
}

void MainController::AttachMenuBarHandler()
{
    if (!shell.Win())
        return;
    // Only menus that are on the bar now are connected. The unique connection lets this run again
    // after menus were added without calling the handler twice for the earlier ones.
    for (QAction* action : shell.Win()->menuBar()->actions()) {
        if (QMenu* menu = action->menu())
            connect(
                menu, &QMenu::aboutToShow, this, &MainController::OnMenuBarSelected, Qt::UniqueConnection);
    }
}

// The window's surface on screen exists once the window has been shown.
void MainController::WatchWindowSurface()
{
    // Installing the same filter again on one object does not double it, so this can run at every
    // show. Before the native window exists there is no handle, and nothing happens.
    if (QWindow* surface = shell.Win() ? shell.Win()->windowHandle() : nullptr)
        surface->installEventFilter(this);
}

bool MainController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == shell.Win() && type == QEvent::WindowActivate)
        OnWindowActivated();
    if (watched == shell.Win() && type == QEvent::Show)
        WatchWindowSurface();
    // The window system frames the window after it is shown: it is framed by the time it is exposed,
    // moved or resized on screen.
    if (shell.Win() && watched == shell.Win()->windowHandle() && layout
        && (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize))
        layout->FitOnceFramed();
    // The events are only watched: the base class returns false, so they go on to the window and
    // its surface as usual.
    return QObject::eventFilter(watched, event);
}
