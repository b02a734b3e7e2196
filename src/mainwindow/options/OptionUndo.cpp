// The history of recent option changes shown on the page, undo and redo, and the reset of all options.

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/shell/SaveNotice.h"
#include "mainwindow/shell/WindowShell.h"
#include "options/NameTags.h"
#include "options/OptionReset.h"
#include "options/OptionText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>

namespace OptionUndoFile {

const QString kShotDir = QStringLiteral("screenshots_dir");

} // namespace OptionUndoFile

using namespace OptionUndoFile;

// Collects what the library needs to turn a stored value into the text the history shows: the
// kind, the row values and the row texts. A control that is not registered gets its kind from its
// class if it is a check box or a slider.
QString OptionPanel::ShownValue(QObject* control, const QString& value) const
{
    LAST_STEP("MainController.ShownValue");
    Options::ShownInputs inputs;
    if (const Options::OptionEntry* entry = registry.Find(control)) {
        inputs.kind = entry->kind;
        inputs.rowValues = entry->values;
    } else if (qobject_cast<AmigaCheck*>(control)) {
        inputs.kind = Options::OptionKind::Check;
    } else if (qobject_cast<QSlider*>(control)) {
        inputs.kind = Options::OptionKind::Slider;
    }
    if (auto* menu = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < menu->count(); ++i)
            inputs.rowTexts.append(menu->itemText(i));
    }
    // The null test matters: Control() is also null while the menu has not been made, and two
    // nulls would compare equal.
    inputs.shotDirMenu = control && control == Control(OptionCtl::ShotDirMenu);
    return Options::ShownValue(inputs, value);
}

void OptionPanel::Remember(
    const QString& key, const QString& oldValue, const QString& newValue, QObject* control)
{
    LAST_STEP("MainController.Remember");
    // Undo and redo work through the controls, whose handlers come here too; without the flag a
    // step would enter itself as a new change. Values that differ merely in letter case are no
    // change either.
    if (undoApplying || oldValue.compare(newValue, Qt::CaseInsensitive) == 0)
        return;
    const bool saved = history.Remember({key, registry.Caption(key), oldValue, newValue,
        ShownValue(control, oldValue), ShownValue(control, newValue)});
    ShowHistory();
    SayIfNotSaved(shell, saved, QStringLiteral("The change history could not be saved"));
}

// Next names the step, SetOptionValue tries it, and the settings are read back to see whether it
// was taken. Stepped is called after that check, so a refused step leaves the history where it
// was.
void OptionPanel::StepHistory(bool undo)
{
    LAST_STEP("MainController.StepHistory");
    const std::optional<Options::OptionHistory::Step> step = history.Next(undo);
    if (!step)
        return;
    // Has to stand during the whole call, since the controls' change signals run their handlers
    // before SetOptionValue returns.
    undoApplying = true;
    SetOptionValue(step->key, step->value);
    undoApplying = false;
    // A value the program refuses (a locked name-tag) is not taken: the step is not made.
    if (Prefs::Read(step->key, QString()).compare(step->value, Qt::CaseInsensitive) != 0
        && !(step->key == QLatin1String("nametag")
            && Prefs::Read(step->key, QString()) == Options::PadTag(Options::CleanTag(step->value)))) {
        // Reached when the setting read back is not the step's value. For the name-tag the cleaned
        // and padded form counts as taken too, so a step to "AB" that was stored as "AB_" is not
        // reported as refused.
        shell.ShowStatus(
            (undo ? QStringLiteral("Undo refused: ") : QStringLiteral("Redo refused: ")) + step->line);
        ShowHistory();
        return;
    }
    const bool saved = history.Stepped(undo);
    ShowHistory();
    shell.ShowStatus((undo ? QStringLiteral("Undone: ") : QStringLiteral("Done again: ")) + step->line);
    SayIfNotSaved(shell, saved, QStringLiteral("The change history could not be saved"));
}

// Sets the option's control and lets its change handler save the value, with the side effects of
// the key. SaveOpt is called directly where no handler can do it: for a key without a control of
// these kinds, or a popup value that has no row.
void OptionPanel::SetOptionValue(const QString& key, const QString& value)
{
    LAST_STEP("MainController.SetOptionValue");
    QObject* control = registry.ControlOf(key);
    const Options::OptionEntry* entry = registry.Find(control);
    bool field = false;
    if (auto* box = qobject_cast<AmigaCheck*>(control)) {
        box->SetValue(value == QLatin1String("1"));
        box->update();
    } else if (auto* menu = qobject_cast<QComboBox*>(control); menu && entry) {
        const int row = Options::RowOfValue(entry->values, value);
        if (row >= 0) {
            menu->setCurrentIndex(row);
        } else {
            // Saved first, because there is no row whose choice would store this value; the popup
            // then gets a row of its own for it.
            SaveOpt(key, value);
            ShowPopupValue(menu, entry->values, value);
        }
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        slider->setValue(value.toInt());
    } else if (auto* text = qobject_cast<QLineEdit*>(control)) {
        field = true;
        text->setText(key.compare(QLatin1String("nametag"), Qt::CaseInsensitive) == 0
                ? Options::CleanTag(value)
                : value);
    } else {
        SaveOpt(key, value);
    }
    // A control that already showed the value sends no change signal, so its handler saved nothing
    // and the value is saved here. Text fields are left out because their handler may refuse or
    // correct a value, and saving here would override a locked name-tag.
    if (!field && Prefs::Read(key, QString()).compare(value, Qt::CaseInsensitive) != 0)
        SaveOpt(key, value);
    if (key.compare(OptionUndoFile::kShotDir, Qt::CaseInsensitive) == 0)
        UpdateExtraOptionsUI();
}

void OptionPanel::ShowHistory()
{
    LAST_STEP("MainController.ShowHistory");
    auto* list = qobject_cast<QTextEdit*>(Control(OptionCtl::HistoryLabel));
    if (!list)
        return;
    if (QWidget* undo = Control(OptionCtl::UndoB)) {
        undo->setEnabled(history.CanUndo());
        if (QWidget* redo = Control(OptionCtl::RedoB))
            redo->setEnabled(history.CanRedo());
    }
    const QStringList lines = history.Lines();
    list->setPlainText(lines.isEmpty() ? QStringLiteral("No changes yet.") : lines.join(QLatin1Char('\n')));
    list->verticalScrollBar()->setValue(0);
}

void OptionPanel::OnResetOptions()
{
    LAST_STEP("MainController.OnResetOptions");
    bool defaultsSaved = true;
    bool removed = false;
    {
        // The pass gathers FS-UAE's share of all the defaults and writes it when this block
        // closes. That must happen before SyncOptions, which loads the options again and could
        // otherwise import the old values from FS-UAE's file.
        const FsuaePass pass(*this);
        removed = Options::ResetSettings(
            registry, [this, &defaultsSaved](const QString& key, const QString& value) {
                // SaveOpt stands on the left of && so that it runs for each key; the other way
                // round, the first failure would keep the remaining defaults from being saved.
                defaultsSaved = SaveOpt(key, value) && defaultsSaved;
            });
    }
    SyncOptions();
    const bool forgotten = history.Forget(QStringLiteral("password"));
    const bool entered = history.AddReset();
    ShowHistory();
    emit setupTodoChanged();
    // The four results are collected first and joined here, so a failure in one step does not skip
    // the later ones, and success is reported when all of them are true.
    const bool saved = removed && defaultsSaved && forgotten && entered;
    if (saved)
        shell.ShowStatus(QStringLiteral("Options reset to defaults."));
    SayIfNotSaved(shell, saved, QStringLiteral("The options are reset for now, but could not be saved"));
}
