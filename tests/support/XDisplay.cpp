#include "support/XDisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

XDisplay::XDisplay()
{
    server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
        {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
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
    if (server.state() != QProcess::NotRunning) {
        server.kill();
        server.waitForFinished();
    }
}

bool XDisplay::FsuaeCanRun()
{
    return !QStandardPaths::findExecutable(QStringLiteral("fs-uae")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}
