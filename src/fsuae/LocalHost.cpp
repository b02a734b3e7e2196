#include "fsuae/LocalHost.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/ChildCommand.h"
#include "fsuae/Folders.h"
#include "fsuae/Timings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace FSUAE {

namespace {

// The value the setting `password` stands for while the user has chosen none.
const QString kDefaultGamePassword = QStringLiteral("tulip");
const QString kDefaultHostPort = QStringLiteral("27886");
constexpr int kHighestPort = 65535;
// What the message quotes of a server's output at most: its end, where the reason stands.
constexpr qsizetype kOutputShown = 2000;

QMutex shellLock;
Platform::ProcessHandle shell;

// Where the server's output goes: a file in the user data folder, replaced at each start.
QString ServerLog()
{
    try {
        return LocalDB::DataFolder() + QStringLiteral("/netplay-server.txt");
    } catch (const std::runtime_error&) {
        return {};
    }
}

// True when the launcher, or a process it started, listens on the port: the launcher may run the
// server as its child.
bool FamilyListens(const Platform::ProcessHandle& server, quint16 port)
{
    for (const Platform::ProcessHandle& member : Platform::ProcessFamily(server)) {
        if (Platform::ProcessListens(member, port))
            return true;
    }
    return false;
}

// True once the server listens on its port, or when it still runs at the end of the wait (it may
// listen where this program cannot see); false when it ended first.
bool Started(const Platform::ProcessHandle& server, quint16 port)
{
    QElapsedTimer waited;
    waited.start();
    while (Platform::ProcessRunning(server)) {
        if (FamilyListens(server, port) || waited.elapsed() >= Timing().serverStartMs)
            return true;
        QThread::msleep(Timing().pollMs);
    }
    return false;
}

bool AnyRunning(const QList<Platform::ProcessHandle>& processes)
{
    return std::any_of(processes.begin(), processes.end(), Platform::ProcessRunning);
}

bool AllEnd(const QList<Platform::ProcessHandle>& processes, int withinMs)
{
    QElapsedTimer waited;
    waited.start();
    while (AnyRunning(processes)) {
        if (waited.elapsed() >= withinMs)
            return false;
        QThread::msleep(Timing().pollMs);
    }
    return true;
}

// What the server wrote; a link at the name, made since, is not read.
QByteArray ReadServerLog(const QString& log)
{
    QByteArray output;
    return LocalDB::ReadOwnFile(log, output, LocalDB::kSmallFileMost) ? output : QByteArray();
}

QString EndedMessage(const QString& log)
{
    QString message = QStringLiteral("The game server on this PC stopped right after it was started.");
    const QString output = log.isEmpty() ? QString() : QString::fromUtf8(ReadServerLog(log)).trimmed();
    if (!output.isEmpty())
        message += QStringLiteral("\n\n") + output.right(kOutputShown);
    return message;
}

void Hold(const Platform::ProcessHandle& server)
{
    QMutexLocker hold(&shellLock);
    shell = server;
}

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

QString LocalHostProblem()
{
    if (!Launcher().isEmpty())
        return {};
    if (!SystemEmulator().isEmpty())
        return QStringLiteral("The game server on this PC needs FS-UAE's launcher, which the system's FS-UAE "
                              "does not have. Choose an FS-UAE folder with its launcher on the Options tab.");
    return MissingMessage();
}

QString StartLocalHost(
    const QString& port, int players, const QString& password, const QString& launchTimeout, bool ntsc)
{
    if (const QString problem = LocalHostProblem(); !problem.isEmpty())
        return problem;
    const QString launcher = Launcher();
    ChildCommand command{launcher,
        {QStringLiteral("--server"), QStringLiteral("--port=") + port,
            QStringLiteral("--players=") + QString::number(players), QStringLiteral("--password=") + password,
            QStringLiteral("--launch-timeout=") + launchTimeout}};
    if (ntsc)
        command.arguments.append(QStringLiteral("--netplay-ntsc=1"));

    QProcess process;
    command.ApplyTo(process);
    const QString log = ServerLog();
    // Opened here as the program's own file: a link at the name is replaced, never written through, and
    // a FIFO or device there is set aside without waiting. The server is given that very file, not
    // whatever the name leads to when it starts.
    QFile output(log);
    QString refused;
    if (!log.isEmpty()
        && !LocalDB::OpenOwnToWrite(
            output, QIODevice::WriteOnly | QIODevice::Truncate, std::numeric_limits<qint64>::max(), &refused))
        return QStringLiteral("The game server on this PC could not be started: ") + refused;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(log.isEmpty() ? QProcess::nullDevice() : Platform::ReopenableName(output));
    process.setProcessChannelMode(QProcess::MergedChannels);
    qint64 id = 0;
    if (!process.startDetached(&id))
        return QStringLiteral("The game server on this PC could not be started: ") + process.errorString();
    const Platform::ProcessHandle server = Platform::ProcessHandleOf(id);
    if (!Started(server, port.toUShort()))
        return EndedMessage(log);
    Hold(server);
    return {};
}

Platform::ProcessHandle LocalHostShell()
{
    QMutexLocker hold(&shellLock);
    return shell;
}

void ClearLocalHostShell()
{
    Hold({});
}

bool StopLocalHost()
{
    const Platform::ProcessHandle server = LocalHostShell();
    ClearLocalHostShell();
    // Taken before the launcher ends: its children then lose their parent.
    const QList<Platform::ProcessHandle> family = Platform::ProcessFamily(server);
    if (family.isEmpty() || !Platform::EndProcess(server, false))
        return false;
    for (const Platform::ProcessHandle& member : family.mid(1))
        Platform::EndProcess(member, false);
    if (!AllEnd(family, Timing().serverStopGraceMs)) {
        for (const Platform::ProcessHandle& member : family)
            Platform::EndProcess(member, true);
    }
    return true;
}

} // namespace FSUAE
