// Loading the option controls from the settings, and the controls that follow other settings.

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "fsuae/OptionSync.h"
#include "mainwindow/options/OptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/shell/WindowShell.h"
#include "options/OptionLoading.h"
#include "options/OptionText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>

namespace OptionLoadFile {

// Only a stored "0" counts as off; a missing setting reads as "1" and so counts as on.
bool Off(const char* key)
{
    return Prefs::Read(QLatin1String(key), QStringLiteral("1")) == QLatin1String("0");
}

// A missing setting reads as empty and so is not custom; letter case does not matter.
bool Custom(const char* key)
{
    return Prefs::Read(QLatin1String(key), QString()).compare(QLatin1String("custom"), Qt::CaseInsensitive)
        == 0;
}

// A number's whole part; 0 when the text does not begin with one.
int WholePart(const QString& text)
{
    // Takes leading blanks, a sign and digits: "12.7" gives 12 and "-3px" gives -3. Digits too
    // large for an int give 0 as well.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+"));
    return number.match(text).captured().trimmed().toInt();
}

// A null control is accepted, so callers can pass the result of Control directly.
void Enable(QWidget* control, bool enabled)
{
    if (control) {
        control->setEnabled(enabled);
        control->update();
    }
}

} // namespace OptionLoadFile

using namespace OptionLoadFile;

// Brings the controls in line with the settings in a fixed order: import FS-UAE's settings, repair
// and migrate what is stored, fill the controls, then update those that depend on other settings.
// Before the controls are built it does nothing, not even the import.
void OptionPanel::SyncOptions()
{
    LAST_STEP("MainController.SyncOptions");
    if (!built)
        return;
    const QString unread = FSUAE::ImportSettings();
    if (!unread.isEmpty())
        shell.ShowStatus(unread);
    // This object lives until the method returns, so it spans the repair, the migration, the
    // filling and the updates after them.
    const FsuaePass pass(*this);
    const auto save = [this](const QString& key, const QString& value) { SaveOpt(key, value); };
    // Repair and migration write through SaveOpt before a control is filled, so the controls show
    // the corrected values.
    Options::RepairNameTag(save);
    Options::Migrate({&registry, Theme::IDs()}, save);
    {
        const WindowShell::BusyScope busy(shell);
        for (const Options::OptionEntry* entry : registry.Entries())
            FillControl(*entry);
    }
    // These read the stored settings, so they come after FillControl, which may just have saved
    // defaults.
    UpdateCleanupUI();
    UpdateExtraOptionsUI();
    ShowFolderLine();
}

// Shows one setting in its control. The entry's kind picks the widget type, and a control of
// another type, or none, is left alone by the cast.
void OptionPanel::FillControl(const Options::OptionEntry& entry)
{
    const QString defaultValue = registry.Default(entry.key);
    // The default is saved before the value is read below, so setting and control agree from the
    // start.
    if (Options::IsUnset(entry.key) && !Prefs::Held(entry.key))
        SaveOpt(entry.key, defaultValue);
    const QString value = Prefs::Read(entry.key, defaultValue);
    switch (entry.kind) {
    case Options::OptionKind::Check:
        if (auto* box = qobject_cast<AmigaCheck*>(entry.control))
            box->SetValue(value == QLatin1String("1"));
        break;
    case Options::OptionKind::Popup:
        if (auto* menu = qobject_cast<QComboBox*>(entry.control))
            ShowPopupValue(menu, entry.values, value);
        break;
    case Options::OptionKind::Slider:
        if (auto* slider = qobject_cast<QSlider*>(entry.control)) {
            // QSlider limits the number to its range and sends valueChanged only when the position
            // moves. The label is therefore set by hand as well; otherwise a slider already at 40
            // that loads "40" would leave its label unwritten.
            slider->setValue(WholePart(value));
            ShowSliderValue(slider);
        }
        break;
    case Options::OptionKind::Text:
        if (auto* field = qobject_cast<QLineEdit*>(entry.control))
            field->setText(value);
        break;
    }
}

// Selects the row of a value and keeps the menu at no more than one row beyond the known values.
// With three values, an unknown one becomes row 3; a second unknown one renames that row, and a
// later known one removes it.
void OptionPanel::ShowPopupValue(QComboBox* menu, const QStringList& values, const QString& value)
{
    const WindowShell::BusyScope busy(shell);
    int row = Options::RowOfValue(values, value);
    if (row < 0) {
        // A value the rows do not hold stays in use, so it is shown as a row of its own.
        row = static_cast<int>(values.size());
        // An extra row left from an earlier unknown value is reused, not joined by another.
        if (menu->count() > row)
            menu->setItemText(row, value);
        else
            menu->addItem(value);
    }
    if (menu->currentIndex() != row)
        menu->setCurrentIndex(row);
    // This comes after the selection has moved, because the extra row is kept while it is the
    // current one.
    DropExtraRow(menu, values);
}

void OptionPanel::DropExtraRow(QComboBox* menu, const QStringList& values)
{
    const int rows = static_cast<int>(values.size());
    // The extra row sits directly behind the known ones, so its index equals their count. With
    // three values it is row 3, and it goes only when one of rows 0 to 2 is selected.
    if (menu->count() > rows && menu->currentIndex() < rows) {
        const WindowShell::BusyScope busy(shell);
        menu->removeItem(rows);
    }
}

void OptionPanel::UpdateCleanupUI()
{
    LAST_STEP("MainController.UpdateCleanupUI");
    // The beta choice can be changed only while update checks are on. It is handled before the
    // early return below, so it works even when the cleanup controls are absent.
    if (QWidget* beta = Control(OptionCtl::BetaBox)) {
        const bool enabled = !Off("update_check");
        Enable(beta, enabled);
        Enable(Control(OptionCtl::BetaLabel), enabled);
    }
    auto* warning = qobject_cast<QLabel*>(Control(OptionCtl::CleanWarning));
    QWidget* downloads = Control(OptionCtl::CleanDownloadsBox);
    if (!warning || !downloads)
        return;
    // Cleaning downloads is a part of cleaning the cache, so its box can be used only while the
    // cache cleanup is on.
    const bool cache = !Off("clean_cache");
    Enable(downloads, cache);
    Enable(Control(OptionCtl::CleanDownloadsLabel), cache);
    // The warning disappears only with all three cleanups on. With "clean_cache" at "0" it shows
    // even if "clean_downloads" is still stored as "1".
    const bool allOn = cache && !Off("clean_downloads") && !Off("clean_np_states");
    warning->setText(allOn ? QString() : QStringLiteral("With cleanup off, multiplayer games may desync."));
}

void OptionPanel::UpdateExtraOptionsUI()
{
    LAST_STEP("MainController.UpdateExtraOptionsUI");
    FillShotDirMenu();
    if (QWidget* title = Control(OptionCtl::TitleBox))
        title->setEnabled(Custom("title_mode"));
    if (QWidget* subTitle = Control(OptionCtl::SubTitleBox))
        subTitle->setEnabled(Custom("sub_title_mode"));
    // One setting governs both size fields, so the height field takes over the state just given to
    // the width field.
    if (QWidget* width = Control(OptionCtl::WindowWBox)) {
        width->setEnabled(Custom("window_size"));
        if (QWidget* height = Control(OptionCtl::WindowHBox))
            height->setEnabled(width->isEnabled());
    }
    ShowThumbButtons();
}

void OptionPanel::ShowThumbButtons()
{
    if (auto* clear = qobject_cast<QPushButton*>(Control(OptionCtl::ThumbClearButton))) {
        const QFileInfo file(host.ThumbCacheFile());
        // Bytes are divided as a floating-point number: 5242880 bytes show as 5.0 MB, and a file
        // of 10240 bytes shows as 0.0 MB but can still be cleared. A missing or empty file gives
        // 0, which drops the size from the caption and disables the button.
        const double size = file.isFile() ? file.size() / 1'048'576.0 : 0.0;
        clear->setText(size > 0 ? QStringLiteral("Clear thumbnails (") + QLocale().toString(size, 'f', 1)
                    + QStringLiteral(" MB)")
                                : QStringLiteral("Clear thumbnails"));
        clear->setEnabled(size > 0);
    }
    if (auto* all = qobject_cast<QPushButton*>(Control(OptionCtl::ThumbAllButton))) {
        const int age = host.ThumbsAgeDays();
        // A running fetch goes before the age. The test for a negative age, meaning never fetched,
        // must precede the one for 182, which it would also pass. From 182 days on the age is
        // given in months of 30 days: 182 / 30 shows 6.
        all->setText(host.PrefetchTotal() > 0 ? QStringLiteral("Stop downloading")
                : age < 0                     ? QStringLiteral("Download all thumbnails")
                : age < 182                   ? QStringLiteral("Update all thumbnails")
                                              : QStringLiteral("Rebuild all (%1 months old)").arg(age / 30));
        all->setEnabled(!Off("thumb_cache"));
    }
}

void OptionPanel::ShowFolderLine()
{
    auto* line = qobject_cast<QLabel*>(Control(OptionCtl::FolderLabel));
    if (!line)
        return;
    const QString folder = FSUAE::Folder();
    const QString system = QDir::toNativeSeparators(FSUAE::SystemEmulator());
    // Without a folder the default path is shown, unless an emulator installed on the computer
    // replaces it below.
    QString path = QDir::toNativeSeparators(folder.isEmpty() ? FSUAE::DefaultFolderPath() : folder);
    QString first;
    // Four facts are weighed in order: an installed emulator without a folder, one with a folder,
    // neither of them, and a folder without a launcher. The launcher is asked for only when a
    // folder is known and no installed emulator was found.
    if (!system.isEmpty() && folder.isEmpty()) {
        first = QStringLiteral("FS-UAE installed on this computer:");
        path = system;
    } else if (!system.isEmpty())
        first = QStringLiteral("FS-UAE folder (games run with ") + system + QStringLiteral("):");
    else if (folder.isEmpty())
        first = QStringLiteral("FS-UAE not found (install fs-uae or choose a folder):");
    else if (FSUAE::Launcher().isEmpty())
        first = QStringLiteral("FS-UAE folder (no FS-UAE: install fs-uae or choose another):");
    else
        first = QStringLiteral("FS-UAE folder:");
    // The label gets the path in a form that can break across lines, while the tooltip keeps it
    // unaltered.
    line->setText(first + QLatin1Char('\n') + Options::BreakablePath(path, QDir::separator()));
    line->setToolTip(path);
}
