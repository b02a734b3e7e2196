#pragma once

// The netplay server on this computer: its game password and port, its start and its stop.

#include "platform/platform.h"

#include <QString>

namespace FSUAE {

// The setting `password`, trimmed; the default game password when that leaves nothing.
QString GamePassword();

// The setting `localhost_port` when it is a plain decimal port number from 1 to 65535; else "27886".
QString HostPort();

// Why the netplay server cannot run on this computer: FS-UAE's launcher, which runs it, is not in the
// FS-UAE folder. "" when it is.
QString LocalHostProblem();

// Starts FS-UAE's launcher as the netplay server on the port, for the players, with the password
// and the launch time-out (seconds, as text), telling it the game is NTSC when it is. "" once the
// server, or a process it started, listens on its port (or the server still runs after a while);
// else a message for the user, with what the server printed when it ended at once (a port already
// taken, for one).
QString StartLocalHost(
    const QString& port, int players, const QString& password, const QString& launchTimeout, bool ntsc);

// The netplay server started last here; id 0 when none is held. It is not ended when this program
// quits.
Platform::ProcessHandle LocalHostShell();

// Forgets the server held, once it has been stopped by other means.
void ClearLocalHostShell();

// Ends the server held and every process it started, asking first and then at once when they
// linger, and forgets it. False when no server was held or it had already ended.
bool StopLocalHost();

} // namespace FSUAE
