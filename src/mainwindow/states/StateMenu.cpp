// The "Start from" menu: the beginning, the game's saved states with their dates, on the Host page
// also the saves made alone, and the two actions (delete the saved disk changes, open the folder),
// which do their work and return the menu to the beginning; a state picked to host a game whose players
// would refuse it (UAE's boot ROM mapped) is said to be so at once. Also the folders of the current page.

#include "mainwindow/states/SavedStates.h"

#include "app/App.h"
#include "core/Clock.h"
#include "fsuae/BootRom.h"
#include "fsuae/ConfigText.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/ServerConfig.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/CaptionTip.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/StatesHost.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// The rows' item data: 0 is the beginning, 1 to 9 a slot in the page's own folder, 101 to 109 a
// slot saved alone (slot 3 is 100 + 3 = 103), and negative values are actions. Code here tests the
// sign and compares with kAloneOffset, so new actions must stay negative and slots below 100.
enum Tag : qint64 { kOpenFolder = -1, kDeleteDiskChanges = -2, kAloneOffset = 100 };

QString BaseOf(const CatGamePtr& game)
{
    return game ? FSUAE::ConfigBase(game->FileName, game->Name) : QString();
}

// Passes false whatever the page is, so the Host page can reach the saves made alone too. Unlike
// StateFolder it creates nothing.
QString AloneFolder(const QString& base)
{
    return StateFiles::Folder(FSUAE::SaveStatesFolder(), base, false);
}

// The rows of the existing slot files in the folder, each "<word> N:  <stamp>".
int AddSlotRows(QComboBox& menu, const QString& folder, const QString& word, qint64 offset)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    int added = 0;
    for (int slot = StateFiles::kFirstSlot; slot <= StateFiles::kLastSlot; ++slot) {
        const QString file = StateFiles::SlotFile(folder, slot);
        // Slots may have gaps: with files for 1 and 4 only, two rows appear and the count returned
        // is 2.
        if (!QFileInfo(file).isFile())
            continue;
        menu.addItem(word + QString::number(slot) + QStringLiteral(":  ") + Net::FileStamp(file, QString()),
            offset + slot);
        ++added;
    }
    return added;
}

// Whether the players who join a game would refuse its saved states, by the game's configuration as a
// game server hands it on (known only once fetched): FS-UAE maps UAE's boot ROM for it.
bool JoinersRefuseStates(StatesHost& host, const CatGamePtr& game)
{
    // Nothing is fetched here. A configuration not known yet gives false, so false means "no
    // reason known", not that joiners will load the state.
    QString text;
    if (!game || !host.KnownConfig(game, text))
        return false;
    FSUAE::LeftOut left;
    return FSUAE::BootRomMapped(
        FSUAE::ComposeConfig(BaseOf(game), FSUAE::ServerSettings(text, left), {}, true));
}

} // namespace

QString SavedStates::NotLoadedByJoiners()
{
    return QStringLiteral("Players who join will not load this saved state: with this game's hard drive, the "
                          "Amiga programs a saved state carries can reach their computer's files.");
}

bool SavedStates::Online() const
{
    // Each page but Play counts as network play, which decides between the "np_" folder and the
    // plain one.
    return host.Shell().CurrentPage() != Page::Play;
}

QString SavedStates::StateFolder(const QString& base) const
{
    const QString root = FSUAE::SaveStatesFolder();
    if (root.isEmpty())
        return {};
    // Only the root is created here. The game's own folder may still be missing, so readers check
    // for it and StateFileToWrite creates it.
    QDir().mkpath(root);
    return StateFiles::Folder(root, base, Online());
}

QString SavedStates::AloneStateFile(const QString& base, qint64 slot) const
{
    return StateFiles::SlotFile(AloneFolder(base), slot);
}

// Differs from StateFile in creating the game's folder first, so that a file can be written at the
// path returned. Empty when there is no folder or it cannot be made.
QString SavedStates::StateFileToWrite(const QString& base, qint64 slot) const
{
    const QString folder = StateFolder(base);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return StateFiles::SlotFile(folder, slot);
}

QString SavedStates::StateFile(const QString& base, qint64 slot) const
{
    return StateFiles::SlotFile(StateFolder(base), slot);
}

// Rebuilds the menu for the current game and page, then restores the earlier choice if its row is
// still there. The old choice has to be read before the rows are cleared.
void SavedStates::FillStates()
{
    LAST_STEP("MainController.FillStates");
    QComboBox* menu = ui.StateMenu;
    if (!menu)
        return;
    const CatGamePtr game = host.CurrentGame();
    const QString base = BaseOf(game);
    qint64 keep = 0;
    // The choice is carried over only for the same game, compared before menuGame is overwritten;
    // slot 3 of one game says nothing about slot 3 of another.
    if (game && menuGame.compare(base, Qt::CaseInsensitive) == 0 && menu->currentIndex() >= 1)
        keep = menu->currentData().toLongLong();
    menuGame = base;
    // While this lives the shell is busy and OnStateChanged returns at once, so clearing and
    // refilling the rows is not taken for a choice by the person.
    WindowShell::BusyScope busy(host.Shell());
    // A row cut by a narrow field (large text) reads whole in the tooltip.
    CaptionTip::Keep(menu);
    menu->clear();
    const Page page = host.Shell().CurrentPage();
    // Disk changes count on the Play page only; elsewhere the number stays 0, and with it the
    // first row's caption, the delete row and the tooltip leave them out.
    const qsizetype changes = page == Page::Play && game ? DiskChangeFiles(game).size() : 0;
    menu->addItem(changes > 0 ? QStringLiteral("Beginning, with saved disk changes")
                              : QStringLiteral("Beginning (no saved state)"),
        qint64(0));
    int saves = 0;
    if (game) {
        saves += AddSlotRows(*menu, StateFolder(base),
            page == Page::Host ? QStringLiteral("Online save ") : QStringLiteral("Saved State "), 0);
        // The same slot can now be listed twice; the offset keeps the rows apart, online slot 3
        // with tag 3 and the one saved alone with 103.
        if (page == Page::Host)
            saves += AddSlotRows(*menu, AloneFolder(base), QStringLiteral("Saved alone "), kAloneOffset);
    }
    if (changes > 0)
        menu->addItem(QStringLiteral("Delete the saved disk changes (.sdf)..."), qint64(kDeleteDiskChanges));
    if (!FSUAE::SaveStatesFolder().isEmpty())
        menu->addItem(QStringLiteral("Open saved states folder..."), qint64(kOpenFolder));
    menu->setCurrentIndex(0);
    // Rows are matched by tag because their positions shift as files come and go. An action's
    // negative tag fails keep > 0 and is not restored, and a state whose file is gone leaves the
    // beginning selected.
    for (int row = 1; keep > 0 && row < menu->count(); ++row) {
        if (menu->itemData(row).toLongLong() == keep)
            menu->setCurrentIndex(row);
    }
    // Set by hand, since OnStateChanged ignored the changes made above.
    picked = menu->currentData().toLongLong();
    QString tip = saves > 0
        ? QStringLiteral("Continue from a saved state. When hosting, it is sent to everyone who joins.")
        : QStringLiteral("No saved states for this game yet. In FS-UAE press F12 to save one (slots 1-9).");
    if (changes > 0)
        tip += QStringLiteral("\n\nThis game has saved disk changes (") + QString::number(changes)
            + QStringLiteral(" .sdf file") + (changes == 1 ? QString() : QStringLiteral("s"))
            + QStringLiteral("): it starts from the disks as the game last wrote them. If it misbehaves, "
                             "choose Delete the saved disk changes.");
    menu->setToolTip(tip);
}

void SavedStates::SelectBeginning()
{
    // Keeps the index change from running OnStateChanged again, which is why picked is reset here
    // as well.
    WindowShell::BusyScope busy(host.Shell());
    ui.StateMenu->setCurrentIndex(0);
    picked = 0;
}

void SavedStates::OnStateChanged()
{
    LAST_STEP("MainController.OnStateChanged");
    QComboBox* menu = ui.StateMenu;
    if (!menu || host.Shell().Busy() || menu->currentIndex() < 0)
        return;
    const qint64 tag = menu->currentData().toLongLong();
    // The menu goes back to the beginning before the question opens, so the action row does not
    // stay selected, whatever the answer is.
    if (tag == kDeleteDiskChanges) {
        SelectBeginning();
        DeleteDiskChanges(host.CurrentGame());
        return;
    }
    if (tag > 0 && host.Shell().CurrentPage() == Page::Host && JoinersRefuseStates(host, host.CurrentGame()))
        Status(NotLoadedByJoiners());
    // An action leaves picked alone, so opening the folder below still knows which state was
    // chosen before it.
    if (tag >= 0)
        picked = tag;
    if (tag != kOpenFolder)
        return;
    // The picked state's folder: a save made alone lies apart from the online ones.
    const CatGamePtr game = host.CurrentGame();
    // With picked at 103 this is the folder of the saves made alone; at 3 or 0 it is the page's
    // own folder. SelectBeginning sets picked to 0 and so has to come after this.
    QString folder = !game      ? QString()
        : picked > kAloneOffset ? AloneFolder(BaseOf(game))
                                : StateFolder(BaseOf(game));
    // A game without saves has no folder yet; the root is opened instead of creating an empty one
    // for it.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = FSUAE::SaveStatesFolder();
    if (!folder.isEmpty() && QDir().mkpath(folder))
        host.OpenFolder(folder);
    SelectBeginning();
}

qint64 SavedStates::SelectedState() const
{
    LAST_STEP("MainController.SelectedState");
    const QComboBox* menu = ui.StateMenu;
    if (!menu || menu->currentIndex() < 0)
        return 0;
    // Action rows count as the beginning. A save made alone comes back with its offset, as 101 to
    // 109, not as a plain slot number.
    return qMax<qint64>(0, menu->currentData().toLongLong());
}

QStringList SavedStates::DiskChangeFiles(const CatGamePtr& game) const
{
    LAST_STEP("MainController.DiskChangeFiles");
    if (!game)
        return {};
    // Looks in the folder of solo play whatever the page is; the caller decides whether the page
    // matters.
    const QString folder = AloneFolder(BaseOf(game));
    return QFileInfo(folder).isDir() ? StateFiles::DiskChanges(folder) : QStringList();
}

void SavedStates::DeleteDiskChanges(const CatGamePtr& game)
{
    LAST_STEP("MainController.DeleteDiskChanges");
    const QStringList files = DiskChangeFiles(game);
    // Also covers a null game, for which the list is empty, so game->Name below is reached with a
    // game only.
    if (files.isEmpty()) {
        host.Tell(QStringLiteral("This game has no saved disk changes."));
        return;
    }
    QStringList lines;
    for (const QString& file : files)
        lines << QFileInfo(file).fileName() + QStringLiteral("  (") + Net::FileStamp(file, QString())
                + QLatin1Char(')');
    const QString shown = host.ShowName(game->Name);
    if (!host.Ask(QStringLiteral("Saved disk changes"),
            QStringLiteral("Delete the saved disk changes of ") + shown + QLatin1Char('?'),
            QStringLiteral("When you play alone, FS-UAE keeps what the game wrote to its disks (high scores, "
                           "saved games, settings) in these files, and starts from them next time:\n\n")
                + lines.join(QLatin1Char('\n'))
                + QStringLiteral("\n\nIf the game doesn't start or behaves oddly, deleting them starts it "
                                 "from fresh disks. What was saved on the disks is lost; your saved states "
                                 "(F12) are kept."),
            QStringLiteral("Delete"), QString()))
        return;
    int failed = 0;
    for (const QString& file : files) {
        FSUAE::DeleteTree(file);
        // Success is judged by whether the file is still there afterwards, so one that was already
        // gone counts as deleted.
        failed += QFileInfo::exists(file) ? 1 : 0;
    }
    if (failed > 0)
        host.Tell(QString::number(failed)
            + QStringLiteral(" of the files could not be deleted (is the game still running?)."));
    else
        host.Shell().ShowStatus(
            QStringLiteral("The saved disk changes of ") + shown + QStringLiteral(" are deleted."));
    // Runs after a partial failure too, so the caption, the delete row and the count in the
    // tooltip match the files that remain.
    FillStates();
}
