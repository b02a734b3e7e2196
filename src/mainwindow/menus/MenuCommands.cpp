// What the menu commands do, by the chosen item's tag.

#include "app/App.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "fsuae/Folders.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/menus/MenuHost.h"
#include "mainwindow/menus/ReportQuery.h"

#include <QAction>
#include <QTimer>
#include <QUrl>

namespace {

bool TagIs(const QString& tag, const char* word)
{
    return tag.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Only a trailing ".fs-uae" is cut, in whatever letter case: "Game.FS-UAE" gives "Game", while
// "Game.zip" stays whole.
QString ConfigBaseName(const CatGame& game)
{
    const QLatin1String ending(".fs-uae");
    return game.FileName.endsWith(ending, Qt::CaseInsensitive) ? game.FileName.chopped(ending.size())
                                                               : game.FileName;
}

} // namespace

// Runs the command named by the tag. Fixed words are compared first, then the "wait:" prefix,
// whose five characters are cut so that "wait:start" hands "start" to ToggleWait, and last a web
// address to open. A tag that matches none of these does nothing, yet the selection still counts
// as handled.
bool MainMenus::OnHelpMenu(QAction* item)
{
    LAST_STEP("MainController.OnHelpMenu");
    const QString tag = item->data().toString();
    // The timer is bound to this object, so the delayed call is dropped if the menus are destroyed
    // first.
    if (TagIs(tag, "options"))
        QTimer::singleShot(times.padMapper, this, [this] { host.OpenPadMapper(); });
    else if (TagIs(tag, "share_pads"))
        host.ShareControllerMappings();
    else if (TagIs(tag, "update"))
        host.CheckForUpdates(true);
    else if (TagIs(tag, "report_game"))
        ReportProblem(true);
    else if (TagIs(tag, "report_app"))
        ReportProblem(false);
    else if (tag.startsWith(QLatin1String("wait:"), Qt::CaseInsensitive))
        ToggleWait(item, tag.mid(5));
    else if (Net::IsWebAddress(tag))
        host.OpenAddress(tag);
    return true;
}

bool MainMenus::OnLinkMenu(QAction* item)
{
    LAST_STEP("MainController.OnLinkMenu");
    const QString address = item->data().toString();
    if (Net::IsWebAddress(address))
        host.OpenAddress(address);
    return true;
}

bool MainMenus::OnStopMenu(QAction* item)
{
    LAST_STEP("MainController.OnStopMenu");
    // A tag other than "stopserver", an empty one included, passes false.
    host.StopPrograms(TagIs(item->data().toString(), "stopserver"));
    return true;
}

bool MainMenus::OnUpdateDbMenu(QAction*)
{
    LAST_STEP("MainController.OnUpdateDbMenu");
    // The status names only the host of the service address; when QUrl finds none in it, the whole
    // address is shown instead.
    const QString domain = QUrl(Net::ServiceBase()).host();
    host.ShowStatus(QStringLiteral("Checking ") + (domain.isEmpty() ? Net::ServiceBase() : domain)
        + QStringLiteral(" for a new game list..."));
    host.CheckForNewDatabase();
    return true;
}

bool MainMenus::OnImportMenu(QAction*)
{
    LAST_STEP("MainController.OnImportMenu");
    host.OpenImport();
    return true;
}

void MainMenus::ReportProblem(bool aboutGame)
{
    LAST_STEP("MainController.ReportProblem");
    ReportQuery::Fields fields;
    fields.aboutGame = aboutGame;
    fields.who = host.TwitchLogin();
    // Without a selected game the report ends here with a message, before a browser is asked for.
    // When the report is not about a game, file and name stay empty.
    if (aboutGame) {
        const CatGamePtr game = host.CurrentGame();
        if (!game) {
            host.Tell(QStringLiteral("Pick the game in the list first, then choose Help > Report a problem "
                                     "with the selected game."));
            return;
        }
        // Folder and file name are joined as they stand; no separator is added between them.
        fields.file = game->Folder + game->FileName;
        fields.name = host.ShowName(game->Name);
    }
    // The browser is asked first because its answer picks the status text.
    host.ShowStatus(host.OpenAddress(ReportQuery::Address(fields))
            ? QStringLiteral("The report form opened in your web browser.")
            : QStringLiteral("No web browser could be opened: the report form's address is shown."));
}

void MainMenus::EditGameSettings()
{
    LAST_STEP("MainController.EditGameSettings");
    const CatGamePtr game = host.CurrentGame();
    if (!game)
        return;
    const QString baseName = ConfigBaseName(*game);
    // A name that is no plain file name would reach outside the folder: no file is made from it.
    if (!FSUAE::PlainName(baseName)) {
        host.Tell(QStringLiteral("The name of this game cannot name a settings file: ") + baseName);
        return;
    }
    // The folder is asked for before the editor opens. An empty answer means failure, and this
    // variable then supplies the path for the message.
    QString tried;
    if (FSUAE::GameSettingsFolder(&tried).isEmpty()) {
        host.Tell(QStringLiteral("The Game-Settings folder could not be made: ") + tried);
        return;
    }
    // A game with a local path is read from there through a "file:" source; without one, its
    // download address is the source.
    const QString source
        = game->LocalPath.isEmpty() ? host.ConfigUrl(*game) : QStringLiteral("file:") + game->LocalPath;
    // The editor is modal and returns when closed, so the status below follows the editing.
    host.EditGameSettings(baseName, host.ShowName(game->Name), source);
    host.ShowGameStatus(QStringLiteral("Your own settings for this game are used the next time it starts."));
}
