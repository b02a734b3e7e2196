// What a change of an option control does: the option is stored, entered in the history of changes,
// passed on to FS-UAE's settings file and given the side effects of its key.

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "fsuae/OptionSync.h"
#include "fsuae/SettingsIni.h"
#include "mainwindow/options/OptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/shell/SaveNotice.h"
#include "mainwindow/shell/WindowShell.h"
#include "options/NameTags.h"
#include "options/OptionText.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

namespace OptionSavingFile {

bool Is(const QString& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString Stored(const QString& key)
{
    return Prefs::Read(key, QString());
}

// Puts the program's own correction into a field, caret at the end, without it counting as an edit.
void Correct(WindowShell& shell, QLineEdit* field, const QString& text)
{
    // setText emits textChanged at once, which calls OnOptText again; the scope stands until this
    // function returns, so that nested call stops at its busy test and saves nothing.
    const WindowShell::BusyScope busy(shell);
    field->setText(text);
    field->setCursorPosition(static_cast<int>(text.size()));
}

} // namespace OptionSavingFile

using namespace OptionSavingFile;

OptionPanel::FsuaePass::FsuaePass(OptionPanel& panel)
    : panel(panel)
{
    ++panel.fsuaePasses;
}

OptionPanel::FsuaePass::~FsuaePass()
{
    // Passes may nest: with two standing the count goes 2, 1, 0, and the write comes at the last
    // step.
    if (--panel.fsuaePasses == 0)
        panel.WriteFsuaeChanges();
}

void OptionPanel::WriteFsuaeChanges()
{
    // Both members are emptied before the write, so the next pass starts with nothing left over
    // from this one.
    const QMap<QString, QString> changes = std::exchange(fsuaeChanges, {});
    const bool saved = std::exchange(fsuaeChangesSaved, false);
    QString unread;
    // `saved` is tested last so that the file is written whatever its value; tested first, it
    // would skip the write when no option was saved here.
    if (!changes.isEmpty() && !FSUAE::WriteSettingsIni(changes, &unread) && saved)
        SayFsuaeNotWritten(unread);
}

// The failure to save here is the news; FS-UAE's file is written all the same.
void OptionPanel::SayFsuaeNotWritten(const QString& unread)
{
    shell.ShowStatus(!unread.isEmpty()
            ? unread
            : QStringLiteral("The option is saved here, but FS-UAE's settings file could not be written: ")
                + QDir::toNativeSeparators(FSUAE::SettingsFile()));
}

// The result tells of the program's own settings alone; trouble with FS-UAE's file shows in the
// status line. Inside a pass the change is merely gathered, and the file is written when the
// outermost pass ends. The signals of the key are emitted even when the save failed.
bool OptionPanel::SaveOpt(const QString& key, const QString& value)
{
    LAST_STEP("MainController.SaveOpt");
    const bool saved = Store(key, value);
    QString unread;
    if (fsuaePasses > 0) {
        // A later save in the same pass replaces the earlier value of the same FS-UAE setting, so
        // the last one is written.
        fsuaeChanges.insert(FSUAE::ExportChanges(key, value));
        fsuaeChangesSaved = fsuaeChangesSaved || saved;
    } else if (!FSUAE::ExportSetting(key, value, &unread) && saved) {
        SayFsuaeNotWritten(unread);
    }
    if (Is(key, "lobby_geo"))
        emit lobbyGeoChanged(value == QLatin1String("1"));
    if (Is(key, "sdl_xinput")) {
        emit controllerListStale();
        // With `this` as the timer's context the call is dropped if the panel is destroyed during
        // the wait.
        QTimer::singleShot(times.recheckControllers, this, [this] { emit recheckControllers(); });
    }
    return saved;
}

bool OptionPanel::Store(const QString& key, const QString& value)
{
    const bool saved = Prefs::Write(key, value);
    SayIfNotSaved(shell, saved, QStringLiteral("The option could not be saved"));
    return saved;
}

void OptionPanel::OnOptCheck(AmigaCheck* box)
{
    LAST_STEP("MainController.OnOptCheck");
    const Options::OptionEntry* entry = registry.Find(box);
    if (shell.Busy() || !entry)
        return;
    const QString key = entry->key;
    const QString now = box->Value() ? QStringLiteral("1") : QStringLiteral("0");
    // Has to come before SaveOpt: the old value is read from the settings, and after the save it
    // would equal the new one and Remember would drop the change.
    Remember(key, Stored(key), now, box);
    SaveOpt(key, now);
    UpdateCleanupUI();
    if (Is(key, "show_adult") || Is(key, "show_mature"))
        emit hiddenContentChanged();
    if (Is(key, "dev_updates"))
        QTimer::singleShot(times.betaOption, this, [this] { emit betaOptionChanged(); });
}

void OptionPanel::OnOptPopup(QComboBox* menu)
{
    LAST_STEP("MainController.OnOptPopup");
    const Options::OptionEntry* entry = registry.Find(menu);
    const int row = menu->currentIndex();
    // A row without a registered value behind it saves nothing: -1 when no row is selected, or a
    // row past the end of the values, such as 3 when there are three values.
    if (shell.Busy() || !entry || row < 0 || row >= entry->values.size())
        return;
    DropExtraRow(menu, entry->values);
    const QString key = entry->key;
    const QString now = entry->values[row];
    // Choosing the value that is already stored adds no history entry and does not write FS-UAE's
    // file again.
    if (Stored(key).compare(now, Qt::CaseInsensitive) == 0)
        return;
    Remember(key, Stored(key), now, menu);
    SaveOpt(key, now);
    const bool custom = now.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0;
    // Names the field that belongs to a mode with a "custom" choice; Count stands for a key that
    // has none. Choosing "custom" for `window_size` thus saves it, updates the extra controls and
    // puts the focus into the width field.
    const OptionCtl focus = Is(key, "title_mode") ? OptionCtl::TitleBox
        : Is(key, "sub_title_mode")               ? OptionCtl::SubTitleBox
        : Is(key, "window_size")                  ? OptionCtl::WindowWBox
                                                  : OptionCtl::Count;
    if (focus == OptionCtl::Count)
        return;
    UpdateExtraOptionsUI();
    if (custom && Control(focus))
        Control(focus)->setFocus();
}

void OptionPanel::OnOptSlider(QSlider* slider)
{
    LAST_STEP("MainController.OnOptSlider");
    const Options::OptionEntry* entry = registry.Find(slider);
    if (shell.Busy() || !entry)
        return;
    const QString now = QString::number(slider->value());
    Remember(entry->key, Stored(entry->key), now, slider);
    SaveOpt(entry->key, now);
    // The label follows here only past the busy test, so code that moves the slider while the
    // shell is busy has to call ShowSliderValue itself.
    ShowSliderValue(slider);
}

void OptionPanel::OnOptText(QLineEdit* field)
{
    LAST_STEP("MainController.OnOptText");
    const Options::OptionEntry* entry = registry.Find(field);
    if (shell.Busy() || !entry)
        return;
    // Typing is saved at each change, while the history gets one entry for the whole edit.
    // NoteTextStart must therefore run before SaveOpt, while the settings still hold the value
    // from before the first keystroke.
    const QString key = entry->key;
    const QString text = field->text();
    if (Is(key, "window_custom_w") || Is(key, "window_custom_h")) {
        const QString digits = Options::DigitsOnly(text);
        if (digits != text)
            Correct(shell, field, digits);
        // An emptied size field saves nothing, so the last number stays stored while a new one is
        // typed.
        if (!digits.isEmpty()) {
            NoteTextStart(field, key);
            SaveOpt(key, digits);
        }
        return;
    }
    if (Is(key, "nametag")) {
        OnNameTagText(field, key);
        return;
    }
    // The length is taken before trimming: eight characters and a trailing space count as 9 and
    // are not saved. The field keeps what was typed and the stored password stays as it was.
    if (Is(key, "password") && text.size() > 8) {
        shell.ShowStatus(
            QStringLiteral("The game password can have up to 8 characters (empty = tulip, the default)."));
        return;
    }
    NoteTextStart(field, key);
    SaveOpt(key, text.trimmed());
}

void OptionPanel::OnNameTagText(QLineEdit* field, const QString& key)
{
    // A locked tag is refused before anything is noted or saved, and the field goes back to the
    // stored tag. StepHistory relies on this: it reads the setting afterwards to see whether its
    // step was taken.
    if (host.NameTagLocked()) {
        Correct(shell, field, Options::CleanTag(Stored(key)));
        shell.ShowStatus(
            QStringLiteral("The name-tag can't be changed during a game or in a lobby: leave it first."));
        return;
    }
    SetupDone(QStringLiteral("tag"));
    // Repainted even when SetupDone had no mark to close, because the frame's colour also depends
    // on whether the field holds a tag.
    if (QWidget* frame = Control(OptionCtl::TagFrame))
        frame->update();
    const QString clean = Options::CleanTag(field->text());
    if (clean != field->text())
        Correct(shell, field, clean);
    NoteTextStart(field, key);
    // The field keeps the cleaned text while the padded form is stored: "AB" is saved as "AB_".
    SaveOpt(key, Options::PadTag(clean));
}

void OptionPanel::NoteTextStart(QLineEdit* field, const QString& key)
{
    // The first change of an edit sets the start and later ones leave it. With "foo" stored,
    // typing "b", "ba", "bar" keeps "foo", and the history gets one entry from "foo" to "bar".
    if (!textStarts.contains(field))
        textStarts.insert(field, Stored(key));
    // Undo and redo set the text without a focus change to end the edit, so it is closed here.
    // CommitText takes the start away and Remember enters nothing during a step, so the user's
    // next edit starts from the value then stored.
    if (undoApplying)
        CommitText(field);
}

void OptionPanel::CommitText(QLineEdit* field)
{
    LAST_STEP("MainController.CommitText");
    const Options::OptionEntry* entry = registry.Find(field);
    // No start means that nothing has changed since the last commit, so Return followed by the
    // loss of focus makes one entry, not two.
    if (!textStarts.contains(field) || !entry)
        return;
    const QString start = textStarts.take(field);
    // The new value is what was stored, not what the field shows, so a refused text such as a
    // password of 9 characters does not reach the history.
    Remember(entry->key, start, Stored(entry->key), field);
}

void OptionPanel::ShowSliderValue(QSlider* slider)
{
    LAST_STEP("MainController.ShowSliderValue");
    if (QLabel* label = sliderLabels.value(slider))
        label->setText(QString::number(slider->value()) + QLatin1Char('%'));
}
