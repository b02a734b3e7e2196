// The fake FS-UAE launcher. Started on a configuration file it records how it was started (its
// arguments, working folder, the variables FS-UAE reads and a copy of the file) and then runs the
// fake emulator core on that file for as long as the core lives. With "--server" it is the netplay
// server: it listens on the port it is given, on 127.0.0.1 only, counting connections, until it is ended;
// when FAKE_FSUAE_SERVER_CHILD is set it runs the server as its child instead, with the same arguments, for
// as long as the child lives, and leaves the child running when it is ended itself. With no argument it
// records its start and ends, standing for its own window.

#include "FakeRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* const kServerChildVariable = "FAKE_FSUAE_SERVER_CHILD";

// The emulator core lies beside the launcher's program folder: System/FS-UAE/<platform>/fs-uae.
QString CoreProgram()
{
    const QDir platform(QCoreApplication::applicationDirPath());
    const QString arch = platform.dirName();
    QDir up = platform;
    up.cdUp();
    const QString system = up.dirName();
    return QDir::cleanPath(platform.filePath(
        QStringLiteral("../../../FS-UAE/") + system + QLatin1Char('/') + arch + QStringLiteral("/fs-uae")));
}

void Record(const QString& kind, Fake::Json record)
{
    Fake::WriteLog(kind, QStringLiteral(".json"), QByteArray::fromStdString(record.dump(2)));
}

int RunGame(const QString& configFile)
{
    QFile config(configFile);
    if (!config.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fs-uae-launcher: cannot read %s\n", qPrintable(configFile));
        return 1;
    }
    Fake::WriteLog(QStringLiteral("launcher"), QStringLiteral(".fs-uae"), config.readAll());
    QProcess core;
    core.setProcessChannelMode(QProcess::ForwardedChannels);
    core.start(CoreProgram(), {configFile});
    const bool started = core.waitForStarted();
    Fake::Json record = Fake::StartRecord();
    record["core_pid"] = started ? Fake::Json(core.processId()) : Fake::Json(nullptr);
    Record(QStringLiteral("launcher"), record);
    if (!started) {
        std::fprintf(stderr, "fs-uae-launcher: cannot start %s\n", qPrintable(CoreProgram()));
        return 1;
    }
    core.waitForFinished(-1);
    return core.exitCode();
}

// Records its start as a launcher, with the server child's id, and waits for the child.
int RunServerChild(const QStringList& arguments)
{
    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(kServerChildVariable));
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(QCoreApplication::applicationFilePath(), arguments);
    const bool started = server.waitForStarted();
    Fake::Json record = Fake::StartRecord();
    record["server_pid"] = started ? Fake::Json(server.processId()) : Fake::Json(nullptr);
    Record(QStringLiteral("launcher"), record);
    if (!started)
        return 1;
    server.waitForFinished(-1);
    return server.exitCode();
}

int RunServer(const QStringList& arguments)
{
    Record(QStringLiteral("server"), Fake::StartRecord());
    int port = 0;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--port=")))
            port = argument.mid(7).toInt();
    }
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (port <= 0 || listener < 0
        || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener, 8) != 0) {
        std::printf(
            "fs-uae-launcher: netplay server cannot listen on port %d: %s\n", port, std::strerror(errno));
        return 1;
    }
    std::printf("fs-uae-launcher: netplay server listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    // Every connection a game makes is counted in the log, so that tests see who connected.
    for (int connections = 0;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        close(client);
        Fake::WriteLog(
            QStringLiteral("netplay"), QStringLiteral(".count"), QByteArray::number(++connections));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--server"))
        return qEnvironmentVariableIsSet(kServerChildVariable) ? RunServerChild(arguments)
                                                               : RunServer(arguments);
    if (arguments.size() == 1)
        return RunGame(arguments.first());
    Record(QStringLiteral("launcher"), Fake::StartRecord());
    return 0;
}
