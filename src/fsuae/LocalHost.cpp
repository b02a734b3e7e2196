#include "fsuae/LocalHost.h"

#include "core/Prefs.h"

#include <QRegularExpression>

namespace FSUAE {

namespace {

// The value the setting `password` stands for while the user has chosen none.
const QString kDefaultGamePassword = QStringLiteral("tulip");
const QString kDefaultHostPort = QStringLiteral("27886");
constexpr int kHighestPort = 65535;

} // namespace

QString GamePassword()
{
    const QString password = Prefs::Read(QStringLiteral("password"), QString()).trimmed();
    return password.isEmpty() ? kDefaultGamePassword : password;
}

QString HostPort()
{
    static const QRegularExpression plainNumber(QStringLiteral("^[1-9][0-9]{0,4}$"));
    const QString port = Prefs::Read(QStringLiteral("localhost_port"), QString()).trimmed();
    if (plainNumber.match(port).hasMatch() && port.toInt() <= kHighestPort)
        return port;
    return kDefaultHostPort;
}

} // namespace FSUAE
