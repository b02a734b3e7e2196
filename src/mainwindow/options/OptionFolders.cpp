// The choice of FS-UAE's folder and of the folder for screenshots.

#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "fsuae/OptionLines.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/shell/WindowShell.h"
#include "options/FolderRules.h"
#include "platform/platform.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

namespace OptionFoldersFile {

const QString kShotDir = QStringLiteral("screenshots_dir");

// The user's places for screenshots that exist: Pictures, Downloads in the home folder, Desktop.
QList<QPair<QString, QString>> ShotPlaces()
{
    QList<QPair<QString, QString>> places;
    // A place whose path is empty or is not an existing folder is left out, so the list may hold
    // fewer than three entries or none.
    const auto add = [&](const char* name, const QString& path) {
        if (!path.isEmpty() && QFileInfo(path).isDir())
            places.append({QLatin1String(name), path});
    };
    add("Pictures", Platform::PicturesFolder());
    add("Downloads", QDir::home().filePath(QStringLiteral("Downloads")));
    add("Desktop", Platform::DesktopFolder());
    return places;
}

} // namespace OptionFoldersFile

using namespace OptionFoldersFile;

// Asks the user for a folder. An empty title means the FS-UAE folder is wanted, and its wording
// then depends on whether an installed emulator was found. Without a pickFolder function the
// result is empty, which the callers treat like a cancelled choice.
QString OptionPanel::PickFolder(const QString& initial, const QString& title) const
{
    LAST_STEP("MainController.StockPickFolder");
    const QString shown
        = !title.isEmpty() ? title : Options::FsuaeFolderTitle(!FSUAE::InstalledEmulator().isEmpty());
    // A start folder that does not exist is replaced by an empty one.
    const QString start = !initial.isEmpty() && QFileInfo(initial).isDir() ? initial : QString();
    return pickFolder ? pickFolder(shell.Win(), start, shown) : QString();
}

void OptionPanel::OnChooseFolder()
{
    LAST_STEP("MainController.OnChooseFolder");
    QString start = FSUAE::Folder();
    if (start.isEmpty())
        start = QCoreApplication::applicationDirPath();
    const QString chosen = PickFolder(start, QString());
    if (chosen.isEmpty())
        return;
    // The choice is parked in a field and used from a timer, so this handler returns before the
    // settings are changed.
    pickedFolder = chosen;
    QTimer::singleShot(times.usePickedFolder, this, &OptionPanel::UsePickedFolder);
}

void OptionPanel::UsePickedFolder()
{
    LAST_STEP("MainController.UsePickedFolder");
    // Taking the value also empties the field. If two choices are made before the first timer
    // fires, the newer one is used and the second call finds nothing to do.
    const QString chosen = std::exchange(pickedFolder, QString());
    if (chosen.isEmpty())
        return;
    // An empty result means the chosen folder was not accepted; the stored setting then stays as
    // it was.
    const QString folder = Options::FsuaeFolderFor(chosen, !FSUAE::InstalledEmulator().isEmpty());
    if (folder.isEmpty()) {
        shell.ShowStatus(
            QStringLiteral("That folder has no 'System' folder inside: choose the FS-UAE folder of your "
                           "Pelloquin installation (the one that contains 'System'), or install fs-uae."));
        return;
    }
    // The folder is stored before SyncOptions, which shows the folder line again. The refresh and
    // the signal happen whatever Store returned; only the success message depends on it.
    const bool saved = Store(QStringLiteral("fsuae_folder"), folder);
    SyncOptions();
    emit fsuaeFolderChanged();
    if (saved)
        shell.ShowStatus(QStringLiteral("FS-UAE folder set. Shader and theme lists update after a restart."));
}

void OptionPanel::FillShotDirMenu()
{
    LAST_STEP("MainController.FillShotDirMenu");
    auto* menu = qobject_cast<QComboBox*>(Control(OptionCtl::ShotDirMenu));
    if (!menu)
        return;
    // Clearing, adding and selecting rows changes the current index, and OnShotDirMenu returns at
    // once while this flag is set. The earlier value is put back at the end instead of false, so a
    // nested call does not lift the guard of an outer one.
    const bool wasBusy = std::exchange(shotDirBusy, true);
    menu->clear();
    const Options::ShotMenu rows
        = Options::ShotDirRows({ShotPlaces(), Prefs::Read(kShotDir, QString()), FSUAE::ScreenshotFolder()});
    for (const Options::ShotRow& row : rows.rows)
        menu->addItem(row.text, row.tag);
    menu->setCurrentIndex(rows.selected);
    menu->setToolTip(rows.tooltip);
    shotDirBusy = wasBusy;
}

void OptionPanel::OnShotDirMenu()
{
    LAST_STEP("MainController.OnShotDirMenu");
    auto* menu = qobject_cast<QComboBox*>(Control(OptionCtl::ShotDirMenu));
    if (shotDirBusy || !menu || menu->currentIndex() < 0)
        return;
    const QString tag = menu->currentData().toString();
    // The "?" row stands for no folder: it opens the folder dialog. The menu is filled again
    // afterwards so that a cancelled dialog does not leave this row selected.
    if (tag == QLatin1String("?")) {
        OnShotDirPressed(nullptr);
        FillShotDirMenu();
        return;
    }
    const QString stored = Prefs::Read(kShotDir, QString());
    // Choosing the stored folder again, letter case aside, leaves the history and the setting
    // untouched.
    if (tag.compare(stored, Qt::CaseInsensitive) == 0)
        return;
    // The history entry needs the old value, which was read before SaveOpt replaces it.
    Remember(kShotDir, stored, tag, menu);
    SaveOpt(kShotDir, tag);
    UpdateExtraOptionsUI();
}

void OptionPanel::OnShotDirPressed(QObject* control)
{
    LAST_STEP("MainController.OnShotDirPressed");
    const QString chosen
        = PickFolder(FSUAE::ScreenshotFolder(), QStringLiteral("Choose the folder for screenshots"));
    if (chosen.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(chosen);
    // The change is recorded against the control that was pressed; a null control, as
    // OnShotDirMenu passes, stands for the screenshot menu.
    Remember(kShotDir, Prefs::Read(kShotDir, QString()), path,
        control ? control : Control(OptionCtl::ShotDirMenu));
    SaveOpt(kShotDir, path);
    UpdateExtraOptionsUI();
}
