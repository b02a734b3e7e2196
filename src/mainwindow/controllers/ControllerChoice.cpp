// A row picked in the controller menu: a command, the spectator seat, or the device to play with.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/PadVersions.h"
#include "input/Pads.h"
#include "mainwindow/controllers/LobbySlots.h"
#include "mainwindow/controllers/PadHost.h"
#include "mainwindow/controllers/SameName.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"

#include <QComboBox>
#include <QTimer>

// The menu mixes devices with command rows, so the row's text decides what happens, and the
// command captions here must match those in the menu exactly. Changes made while the shell is busy
// come from the program and are ignored.
void PadInput::OnControllerChanged()
{
    LAST_STEP("MainController.OnControllerChanged");
    QComboBox* menu = ui.ControllerMenu;
    if (shell.Busy() || !menu || menu->currentIndex() < 0)
        return;
    const QString row = menu->currentText();
    if (row == QLatin1String("-- Refresh list --")) {
        FillControllers();
        return;
    }
    const QList<std::pair<QString, void (PadInput::*)()>> tools{
        {QStringLiteral("-- Map controller buttons --"), &PadInput::OpenPadMapper},
        {QStringLiteral("-- Controller + keyboard keys --"), &PadInput::OpenPadVersions},
        {QStringLiteral("-- Map virtual joystick keys --"), &PadInput::OpenLayoutEditor},
    };
    for (const auto& [text, tool] : tools) {
        if (row == text) {
            // A command is not a device, so the menu goes back to the saved one first. The tool
            // opens from a timer, after this handler has returned.
            SelectSavedController();
            QTimer::singleShot(times.toolMs, this, tool);
            return;
        }
    }
    if (SameName(row, SpectatorRow())) {
        // On the lobby's tab the seat is asked of the lobby, as slot 0, unless the user already
        // has it. Elsewhere only the row in the slot menu changes.
        if (host.InLobby() && shell.CurrentPage() == host.LobbyTab()) {
            if (!SpectatorNow())
                host.LobbyPost(QStringLiteral("set"), {{QStringLiteral("slot"), QStringLiteral("0")}});
        } else {
            PickSlotRow(QStringLiteral("s"));
        }
        return;
    }
    ChooseDevice(row);
}

// Stores the chosen device and tells the lobby, if there is one. A device already used by another
// player on this PC is refused before anything is written, and the menu returns to the saved one.
void PadInput::ChooseDevice(const QString& row)
{
    if (host.InLobby()) {
        const QString slot = LocalSlotUsing(mouseMenu ? MouseReal(row) : row);
        if (!slot.isEmpty()) {
            host.Tell(row + QStringLiteral(" is already used in slot ") + slot
                + QStringLiteral(
                    " (a player on this PC). Pick another controller, or remove that player first."));
            SelectSavedController();
            return;
        }
    }
    // Read before the choice is stored and posted, since it tells whether the user has to leave
    // the spectator seat.
    const bool wasSpectator = SpectatorNow();
    if (mouseMenu) {
        Prefs::Write(QStringLiteral("mouse_device"), MouseReal(row));
    } else {
        Prefs::Write(QStringLiteral("controller"), row);
        UpdateMapWarning();
        const QString base = FSUAE::PadBase(row);
        // A short buzz shows which controller was picked; keyboard choices cannot rumble.
        if (Prefs::IsOn(QStringLiteral("pad_rumble"), true) && !KeyboardChoice(base))
            Pads::Buzz(base);
    }
    if (host.InLobby()) {
        QList<std::pair<QString, QString>> pairs{{QStringLiteral("controller"), LobbyDevice()}};
        // Choosing a device means wanting to play, so a spectator also asks for a free slot. The
        // message then carries slot "free" first and the controller after it.
        if (wasSpectator && shell.CurrentPage() == host.LobbyTab())
            pairs.prepend({QStringLiteral("slot"), QStringLiteral("free")});
        host.LobbyPost(QStringLiteral("set"), pairs);
    } else if (wasSpectator) {
        PickSlotRow(QString());
    }
}

// Takes "s" for the spectator row or an empty tag for a player's seat; other tags do nothing. With
// rows tagged "1", "2" and "s", an empty tag selects the first row and "s" the third. If no row
// fits, the choice stays as it is.
void PadInput::PickSlotRow(const QString& tag)
{
    LAST_STEP("MainController.PickSlotRow");
    QComboBox* seats = ui.SlotMenu;
    if (!seats || (!tag.isEmpty() && tag != QLatin1String("s")))
        return;
    WindowShell::BusyScope busy(shell);
    for (int i = 0; i < seats->count(); ++i) {
        const bool spectator = seats->itemData(i).toString() == QLatin1String("s");
        if (spectator == (tag == QLatin1String("s"))) {
            seats->setCurrentIndex(i);
            return;
        }
    }
}

QString PadInput::LocalSlotUsing(const QString& device) const
{
    LAST_STEP("MainController.LocalSlotUsing");
    // The mouse is never reported as taken, so several local players may choose it.
    if (device.isEmpty() || SameName(device, QStringLiteral("mouse")))
        return {};
    // Only entries marked both "you" and "local" count, so the same controller name used by
    // someone on another PC does not block the choice.
    for (const nlohmann::json& entry : LobbySlots::Entries(host.LobbyState()))
        if (LobbySlots::Text(entry, "you") == QLatin1String("1")
            && LobbySlots::Text(entry, "local") == QLatin1String("1")
            && SameName(LobbySlots::Text(entry, "controller"), device))
            return LobbySlots::Text(entry, "slot");
    return {};
}
