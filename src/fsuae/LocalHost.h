#pragma once

// The netplay server on this computer: its game password and port.

#include <QString>

namespace FSUAE {

// The setting `password`, trimmed; the default game password when that leaves nothing.
QString GamePassword();

// The setting `localhost_port` when it is a plain decimal port number from 1 to 65535; else "27886".
QString HostPort();

} // namespace FSUAE
