// Game-driven rumble for the games this program launches, and the controller test game.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/Census.h"
#include "fsuae/OptionLines.h"
#include "fsuae/PadVersions.h"
#include "fsuae/PortLines.h"
#include "input/GameRumble.h"
#include "input/Pads.h"
#include "mainwindow/controllers/PadHost.h"
#include "mainwindow/pages/PageControls.h"

#include <QComboBox>

#include <algorithm>

namespace {

// The emulator core among the launched program and what came from it: never a process found by name.
std::unique_ptr<Rumble::Memory> LaunchedCore(
    const Platform::ProcessHandle& launched, const QStringList& places)
{
    // The family comes from the launched handle, so a core started by an intermediate program can
    // still be matched below. A null result means that no core was found on this call.
    const QList<Platform::ProcessHandle> family = Platform::ProcessFamily(launched);
    if (family.isEmpty())
        return nullptr;
    QList<Platform::ProcessEntry> processes;
    if (!Platform::ListProcesses(processes))
        return nullptr;
    for (const Platform::ProcessEntry& process : processes) {
        // The start time is compared along with the id because the system can give the id of an
        // ended process to a new one.
        const bool ours
            = std::any_of(family.begin(), family.end(), [&](const Platform::ProcessHandle& member) {
                  return member.id == process.handle.id && member.started == process.handle.started;
              });
        if (!ours)
            continue;
        // Belonging to the family is not enough: the program file must also lie in one of the
        // core's places, which passes over launchers and helpers installed elsewhere. A process
        // without a known image path can't match.
        for (const QString& place : places)
            if (!process.image.isEmpty() && FSUAE::LiesIn(process.image, place))
                return Rumble::ProcessMemory(process.handle);
    }
    return nullptr;
}

} // namespace

void PadInput::StartRumble(const QString& configText, const Platform::ProcessHandle& launched)
{
    LAST_STEP("MainController.StartRumble");
    // Stopping comes before the checks, so the previous game's rumble ends even when the setting
    // is off or the new configuration has no rumble lines.
    rumble->Stop();
    if (!Prefs::IsOn(QStringLiteral("game_rumble"), true))
        return;
    const QStringList rules = Rumble::CollectLines(configText);
    if (rules.isEmpty())
        return;
    // The pad stays -1 when there is no controller menu or the mouse menu is in use; otherwise the
    // saved choice, reduced to its base name, is looked up.
    int pad = -1;
    if (ui.ControllerMenu && !mouseMenu)
        pad = Pads::Find(FSUAE::PadBase(Prefs::Read(QStringLiteral("controller"), QString())));
    const QStringList places = FSUAE::LaunchedCorePlaces();
    // The handle and the places are captured by value, so the search doesn't depend on this call's
    // locals when it runs later.
    rumble->Start(rules, pad, [launched, places] { return LaunchedCore(launched, places); });
}

void PadInput::StopRumble()
{
    LAST_STEP("MainController.StopRumble");
    rumble->Stop();
}

// An empty string means the game was started; anything else is the message for the user. The
// checks go from cheap to costly: a running emulator, the game's entry, its configuration, and
// then the launch.
QString PadInput::TestControllerGame(const QString& pad)
{
    LAST_STEP("MainController.TestControllerGame");
    if (host.EmuBusy())
        return QStringLiteral("A game is still running in FS-UAE: close it first.");
    const QString name = QStringLiteral("- Test-Controller -");
    CatGamePtr game;
    if (const QSharedPointer<Catalog> cat = host.Catalogue()) {
        for (const CatGamePtr& entry : cat->Games) {
            // Either the file name or the shown name is enough, in any letter case, and the first
            // match in list order wins.
            if (entry->FileName.compare(name + QStringLiteral(".fs-uae"), Qt::CaseInsensitive) == 0
                || entry->Name.compare(name, Qt::CaseInsensitive) == 0) {
                game = entry;
                break;
            }
        }
    }
    if (!game)
        return QStringLiteral(
            "The game - Test-Controller - is not in the game list (File > Update game list now).");
    int status = 0;
    const QString config = host.FetchConfig(*game, status);
    // An empty configuration counts as a failure even with status 200, since the port lines below
    // are worked out from it.
    if (status != 200 || config.isEmpty())
        return QStringLiteral("Could not download - Test-Controller -'s configuration %1.")
            .arg(Net::AnswerNote(status));
    QStringList lines = FSUAE::UserSettingLines(false);
    // The port lines are added after the user's own settings, and that order is handed to RunGame.
    lines += FSUAE::PortLines(config, pad, QStringLiteral("1"), QStringLiteral("mouse"), 0, 0);
    if (!host.RunGame(*game, config, lines))
        return QStringLiteral("FS-UAE could not be started (see the status line).");
    return {};
}
