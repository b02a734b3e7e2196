// The controller menu: its rows, the choice it shows and the readers of that choice.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "appearance/MenuList.h"
#include "core/Prefs.h"
#include "fsuae/ConfigText.h"
#include "fsuae/DataListings.h"
#include "fsuae/DeviceHelper.h"
#include "fsuae/Folders.h"
#include "fsuae/PadVersions.h"
#include "mainwindow/controllers/LobbySlots.h"
#include "mainwindow/controllers/PadHost.h"
#include "mainwindow/controllers/SameName.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/CaptionTip.h"
#include "mainwindow/shell/WindowShell.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Builds the controller menu, selects the saved choice in it and tells callers which device that
// choice means. FillControllersFrom decides between mouse and joystick rows, fills them and calls
// SelectSavedController; RefreshControllerMenu refills only when the page or the game asks for
// other rows. The rows' order is part of the logic: devices come first, the spectator row after
// them, and the command rows, marked by the prefix below, last. SelectSavedController stops at the
// first command row, and the refresh row at the very end marks a complete menu.
const QString kCommand = QStringLiteral("-- ");
const QString kRefresh = QStringLiteral("-- Refresh list --");
const QString kAnyMouse = QStringLiteral("Mouse (any mouse)");

bool IsCommand(const QString& row)
{
    return row.startsWith(kCommand);
}

} // namespace

QString PadInput::MouseShow(const QString& name)
{
    return SameName(name, QStringLiteral("mouse")) ? kAnyMouse : name;
}

QString PadInput::MouseReal(const QString& text)
{
    // Undoes MouseShow: "Mouse (any mouse)" becomes "mouse", while the name of one particular
    // mouse passes through. The plain word is accepted too, so a name already converted stays the
    // same.
    return SameName(text, kAnyMouse) || SameName(text, QStringLiteral("Mouse")) ? QStringLiteral("mouse")
                                                                                : text;
}

QStringList PadInput::MiceShown(const QStringList& names)
{
    QStringList shown;
    shown.reserve(names.size());
    for (const QString& name : names)
        shown.append(MouseShow(name));
    return shown;
}

QStringList PadInput::LocalMice()
{
    return FSUAE::MouseNames(FSUAE::LastHelperOutput());
}

bool PadInput::GameMouseFirst(const QString& configText)
{
    if (configText.isEmpty()
        || !FSUAE::ConfigHas(configText, QStringLiteral("joystick_port_0_mode"), QStringLiteral("mouse")))
        return false;
    // A mouse in port 0 is not enough: with a joystick in port 1 the game still gets the joystick
    // menu, while a second mouse or a port that is off gives the mouse menu.
    return FSUAE::ConfigHas(configText, QStringLiteral("joystick_port_1_mode"), QStringLiteral("mouse"))
        || FSUAE::PortOff(configText, 1);
}

void PadInput::FillControllersFrom(const QStringList& devices)
{
    LAST_STEP("MainController.FillControllersFrom");
    {
        WindowShell::BusyScope busy(shell);
        joys = devices;
        // Set before the rows and the selection, since SelectSavedController and UpdateMapWarning
        // read mouseMenu to know which names they handle.
        mouseMenu = IsGamePage(shell.CurrentPage()) && GameMouseFirst(host.CurrentConfigText());
        if (ui.ControllerLabel)
            ui.ControllerLabel->setText(mouseMenu ? QStringLiteral("Mouse") : QStringLiteral("Controller"));
        if (ui.ControllerMenu) {
            // A device name cut by a narrow field reads whole in the tooltip.
            CaptionTip::Keep(ui.ControllerMenu);
            ui.ControllerMenu->clear();
            if (mouseMenu)
                AddMouseRows();
            else
                AddJoystickRows(devices);
        }
        SelectSavedController();
    }
    UpdateMapWarning();
    // The distribution's fs-uae plays without an FS-UAE folder: only with neither is there nothing to play
    // with.
    if (FSUAE::Folder().isEmpty() && FSUAE::Emulator().isEmpty())
        shell.ShowStatus(QStringLiteral(
            "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab to play."));
}

void PadInput::AddMouseRows()
{
    QComboBox* menu = ui.ControllerMenu;
    menu->addItems(MiceShown(LocalMice()));
    const Page page = shell.CurrentPage();
    if (page == Page::Join || page == Page::Host)
        menu->addItem(SpectatorRow());
    menu->setToolTip(
        QStringLiteral("This game is played with a mouse. Mouse (any mouse) = every mouse together."));
    menu->addItem(kRefresh);
}

void PadInput::AddJoystickRows(const QStringList& devices)
{
    QComboBox* menu = ui.ControllerMenu;
    const QString separator = QStringLiteral(" \u00B7 ");
    for (const QString& device : devices) {
        menu->addItem(device);
        // A device "Pad" with one version "X" gives two rows, "Pad" and "Pad · X".
        // SelectedController returns the whole row text, and UpdateMapWarning takes the device
        // name out of it through PadBase.
        for (const QString& version : FSUAE::PadVersionNames(device))
            menu->addItem(device + separator + version);
    }
    menu->addItem(QStringLiteral("Keyboard"));
    menu->addItems(FSUAE::KeyboardLayouts());
    const Page page = shell.CurrentPage();
    if (page == Page::Join || page == Page::Host)
        menu->addItem(SpectatorRow());
    menu->setToolTip(QString());
    menu->addItems(
        {QStringLiteral("-- Map controller buttons --"), QStringLiteral("-- Controller + keyboard keys --"),
            QStringLiteral("-- Map virtual joystick keys --"), kRefresh});
    // The tool rows act and the field returns to the controller: they read whole in the list.
    MenuList::FitToItems(menu);
}

void PadInput::FillControllers()
{
    LAST_STEP("MainController.FillControllers");
    FillControllersFrom(FSUAE::Controllers());
}

void PadInput::SelectSavedController()
{
    LAST_STEP("MainController.SelectSavedController");
    const QString wanted = mouseMenu
        ? MouseReal(Prefs::Read(QStringLiteral("mouse_device"), QStringLiteral("mouse")))
        : Prefs::Read(QStringLiteral("controller"), QString());
    QComboBox* menu = ui.ControllerMenu;
    if (!menu)
        return;
    WindowShell::BusyScope busy(shell);
    // The first row is the fallback when the saved device is no longer listed; an empty menu gets
    // no selection.
    menu->setCurrentIndex(menu->count() > 0 ? 0 : -1);
    const bool spectator = SpectatorNow();
    for (int i = 0; i < menu->count(); ++i) {
        const QString row = menu->itemText(i);
        if (IsCommand(row))
            break;
        if (SameName(row, SpectatorRow())) {
            if (!spectator)
                continue;
            // The spectator row overrides a device matched earlier. With the rows "Pad",
            // "Keyboard" and the spectator row, and "Pad" saved, a player ends on index 0 and a
            // spectator on index 2.
            menu->setCurrentIndex(i);
            break;
        }
        if (SameName(mouseMenu ? MouseReal(row) : row, wanted))
            menu->setCurrentIndex(i);
    }
}

void PadInput::RefreshControllerMenu()
{
    LAST_STEP("MainController.RefreshControllerMenu");
    QComboBox* menu = ui.ControllerMenu;
    if (!menu)
        return;
    const Page page = shell.CurrentPage();
    const bool wantMouse = IsGamePage(page) && GameMouseFirst(host.CurrentConfigText());
    const QString last = menu->count() > 0 ? menu->itemText(menu->count() - 1) : QString();
    // The spectator row belongs to the Join and Host pages alone.
    const bool spectatorPage = page == Page::Join || page == Page::Host;
    const bool hasSpectator = menu->findText(SpectatorRow(), Qt::MatchFixedString) >= 0;
    SyncMoreButton();
    // Nothing is refilled when the kind of menu, the closing refresh row and the presence of the
    // spectator row already fit. A menu not filled yet has no refresh row at its end and so is
    // built below.
    if (wantMouse == mouseMenu && last == kRefresh && hasSpectator == spectatorPage) {
        // The rows stay, but the seat may differ from page to page (the lobby room's, the Join page's).
        SelectSavedController();
        return;
    }
    FillControllersFrom(QStringList(joys));
    // A refill can switch between mouse and pad, so the lobby is told the device now in force.
    if (host.InLobby())
        host.LobbyPost(QStringLiteral("set"), {{QStringLiteral("controller"), LobbyDevice()}});
}

QString PadInput::SelectedController() const
{
    // A missing and an empty setting both read as Keyboard.
    const auto saved = [] {
        const QString value = Prefs::Read(QStringLiteral("controller"), QStringLiteral("Keyboard"));
        return value.isEmpty() ? QStringLiteral("Keyboard") : value;
    };
    QComboBox* menu = ui.ControllerMenu;
    // The mouse menu and the spectator row name no pad, so the saved one is returned; a command
    // row or no selection gives Keyboard instead.
    if (mouseMenu)
        return saved();
    if (!menu || menu->currentIndex() < 0 || menu->currentIndex() >= menu->count())
        return QStringLiteral("Keyboard");
    const QString row = menu->currentText();
    if (IsCommand(row))
        return QStringLiteral("Keyboard");
    if (SameName(row, SpectatorRow()))
        return saved();
    return row;
}

QString PadInput::SelectedMouse() const
{
    QComboBox* menu = ui.ControllerMenu;
    if (mouseMenu && menu && menu->currentIndex() >= 0 && menu->currentIndex() < menu->count()) {
        const QString row = menu->currentText();
        // The row must name a mouse; a command row, the spectator row or a joystick menu falls
        // back to the saved mouse.
        if (!IsCommand(row) && !SameName(row, SpectatorRow()))
            return MouseReal(row);
    }
    return MouseReal(Prefs::Read(QStringLiteral("mouse_device"), QStringLiteral("mouse")));
}

QString PadInput::LobbyDevice() const
{
    return mouseMenu ? SelectedMouse() : SelectedController();
}

bool PadInput::SpectatorNow() const
{
    const Page page = shell.CurrentPage();
    if (host.InLobby() && page == host.LobbyTab()) {
        // The first entry with "you" equal to 1 and "local" not 1 decides: its slot "s" means
        // spectator. Without such an entry the answer is false, and the seat menu is not asked.
        for (const nlohmann::json& entry : LobbySlots::Entries(host.LobbyState()))
            if (LobbySlots::Text(entry, "you") == QLatin1String("1")
                && LobbySlots::Text(entry, "local") != QLatin1String("1"))
                return SameName(LobbySlots::Text(entry, "slot"), QStringLiteral("s"));
        return false;
    }
    if ((page == Page::Join || page == Page::Host) && ui.SlotMenu) {
        QComboBox* seats = ui.SlotMenu;
        return seats->currentIndex() >= 0 && seats->currentIndex() < seats->count()
            && seats->currentData().toString() == QLatin1String("s");
    }
    return false;
}

void PadInput::SyncMoreButton()
{
    LAST_STEP("MainController.SyncMoreButton");
    if (!ui.ControllerMore)
        return;
    // "Less options" needs both the open setup and the Play page, so the caption changes with the
    // page even while the setup stays open.
    const QString caption = host.LocalOpen() && shell.CurrentPage() == Page::Play
        ? QStringLiteral("Less options")
        : QStringLiteral("More options");
    if (ui.ControllerMore->text() != caption)
        ui.ControllerMore->setText(caption);
}

void PadInput::OnControllerMore()
{
    LAST_STEP("MainController.OnControllerMore");
    if (host.LocalOpen())
        host.CloseLocalSetup();
    else
        host.OpenLocalSetup();
    // Called after the switch, because the caption is worked out from LocalOpen.
    SyncMoreButton();
}
