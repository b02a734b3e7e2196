// The controller tools the Options page opens.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/DataListings.h"
#include "fsuae/Folders.h"
#include "fsuae/PadVersions.h"
#include "mainwindow/controllers/PadHost.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"
#include "windows/keys/ShortcutWindow.h"

namespace {

const QString kNoFsuae
    = QStringLiteral("FS-UAE was not found: install fs-uae, or choose its folder on the Options tab first.");

} // namespace

void PadInput::OpenPadMapper()
{
    LAST_STEP("MainController.OpenPadMapper");
    if (FSUAE::Folder().isEmpty()) {
        host.Tell(kNoFsuae);
        return;
    }
    // The mapper works on the pad's base name. A keyboard choice has no pad to map, so the editor
    // is opened with an empty name instead.
    QString pad = FSUAE::PadBase(SelectedController());
    if (KeyboardChoice(pad))
        pad.clear();
    // The to-do is done once a mapping is saved, not when the window is only looked at.
    if (host.EditPadMapping(pad)) {
        host.SetupDone(QStringLiteral("map"));
        UpdateMapWarning();
        shell.ShowStatusHere(QStringLiteral("Controller buttons saved for FS-UAE."));
    }
    // The check also runs when the editor was closed without saving, so controllers plugged in or
    // removed meanwhile are noticed.
    RecheckControllers();
}

void PadInput::OpenPadVersions()
{
    LAST_STEP("MainController.OpenPadVersions");
    if (joys.isEmpty()) {
        host.Tell(QStringLiteral("No controller is connected: plug one in, then choose -- Refresh list --."));
        return;
    }
    const QString chosen = SelectedController();
    const QString base = FSUAE::PadBase(chosen);
    // The chosen pad may be unplugged, in which case the first connected one is offered. Taking
    // the first is possible because an empty list has already returned above.
    const QString pad = joys.contains(base, Qt::CaseInsensitive) ? base : joys.first();
    const QString saved = host.EditPadKeys(joys, pad, FSUAE::PadVersion(chosen));
    if (saved.isEmpty())
        return;
    // An empty name has returned already, so closing the editor without saving leaves the setting
    // as it was.
    Prefs::Write(QStringLiteral("controller"), saved);
    // The list goes in as a copy, separate from the joys member, so refilling can't change its own
    // input.
    FillControllersFrom(QStringList(joys));
    // The room is told after the menu is refilled, so SelectedController gives the new choice and
    // not the previous one.
    if (host.InLobby())
        host.LobbyPost(QStringLiteral("set"), {{QStringLiteral("controller"), SelectedController()}});
    shell.ShowStatusHere(QStringLiteral("Saved and chosen: ") + saved);
}

void PadInput::OpenLayoutEditor()
{
    LAST_STEP("MainController.OpenLayoutEditor");
    if (FSUAE::KeyboardsFolder().isEmpty()) {
        host.Tell(kNoFsuae);
        return;
    }
    const QString controller = Prefs::Read(QStringLiteral("controller"), QString());
    // The setting holds pads as well as keyboard layouts. Only a name found among the layouts is
    // opened for editing; a pad's name gives an empty string.
    const QString layout
        = FSUAE::KeyboardLayouts().contains(controller, Qt::CaseInsensitive) ? controller : QString();
    const QString saved = host.EditKeyLayout(layout);
    if (saved.isEmpty())
        return;
    Prefs::Write(QStringLiteral("controller"), saved);
    FillControllersFrom(QStringList(joys));
    shell.ShowStatusHere(
        QStringLiteral("Keyboard layout \"") + saved + QStringLiteral("\" saved and chosen."));
}

void PadInput::OnShortcutsPressed()
{
    LAST_STEP("MainController.OnShortcutsPressed");
    // The shortcut window belongs to the top-level window around the content, or has no parent
    // when there is no content yet.
    ShortcutWindow window(ui.Content ? ui.Content->window() : nullptr);
    window.Edit();
}
