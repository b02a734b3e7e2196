#include "support/XDisplay.h"

#include "support/TestProcesses.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

constexpr char kMarkVariable[] = "PELLOQUIN_TEST_DISPLAY";

void StopProcess(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

XDisplay::XDisplay(const QByteArray& screen)
    : mark(QByteArray::number(QRandomGenerator::system()->generate64(), 16))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kMarkVariable), QString::fromLatin1(mark));
    server.setProcessEnvironment(environment);
    server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
        {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", QString::fromLatin1(screen)});
    if (!server.waitForStarted())
        return;
    // Xvfb writes its display number as one whole line once it listens.
    QDeadlineTimer deadline(20'000);
    while (!server.canReadLine() && !deadline.hasExpired())
        server.waitForReadyRead(50);
    if (server.canReadLine())
        display = ":" + server.readLine().trimmed();
}

XDisplay::~XDisplay()
{
    StopProcess(manager);
    StopProcess(server);
    // What they started lives on after them: the keymap compiler Xvfb runs, the manager's commands.
    TestProcesses::EndWithVariable(kMarkVariable, mark);
}

bool XDisplay::StartWindowManager()
{
    if (!Started() || !managerHome.isValid())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromLatin1(display));
    environment.insert(QString::fromLatin1(kMarkVariable), QString::fromLatin1(mark));
    // Its settings, cache and session files stay in the test's folder, never in the user's home.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(variable), managerHome.path());
    manager.setProcessEnvironment(environment);
    manager.setStandardOutputFile(QProcess::nullDevice());
    manager.setStandardErrorFile(QProcess::nullDevice());
    // A window shown while the manager is still coming up may never be framed: it is ready once it
    // has run its start-up command, which marks a file of its folder.
    const QString ready = managerHome.filePath(QStringLiteral("ready"));
    manager.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
        {"--sm-disable", "--startup",
            QStringLiteral("'%1' '%2'").arg(QStandardPaths::findExecutable(QStringLiteral("touch")), ready)});
    if (!manager.waitForStarted())
        return false;
    QDeadlineTimer deadline(60'000);
    while (!QFileInfo::exists(ready) && manager.state() == QProcess::Running && !deadline.hasExpired())
        manager.waitForFinished(20);
    return QFileInfo::exists(ready);
}
