/*
 * Starts the program again and asks the running copy to close, with a timer that ends the process
 * if closing takes too long. Restart works out the executable's path, stores a setting, launches
 * the new copy, logs the line, arms ForceExit and then requests the exit. The two test hooks stand
 * in for the whole restart and for the final process end.
 */
#include "update/Updater.h"

#include "app/App.h"
#include "core/Build.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {

std::function<void()> restartForTest;
std::function<void()> endForTest;

void Log(const QString& line)
{
    if (auto* app = qobject_cast<App*>(QCoreApplication::instance()))
        app->UpdateLog(line);
}

void ForceExit()
{
    Log(QStringLiteral("build %1 did not close by itself: ended").arg(Build::Number));
    if (endForTest) {
        endForTest();
        return;
    }
    Platform::EndProcessNow(0);
}

} // namespace

namespace Updater {

Times times;

QString RestartProgram(const QString& folder)
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The order matters: "app.old-update (deleted)" loses its last tail first and then the other,
    // leaving "app".
    for (const QString& tail : {QStringLiteral(" (deleted)"), QStringLiteral(".old-update")})
        if (name.endsWith(tail, Qt::CaseInsensitive))
            name.chop(tail.size());
    return QDir(folder).filePath(name);
}

void Restart()
{
    if (restartForTest) {
        restartForTest();
        return;
    }
    const QString folder = FSUAE::Home();
    if (folder.isEmpty())
        return;
    const QString program = RestartProgram(folder);
    Prefs::Write(QStringLiteral("update_front"), QStringLiteral("1"));
    QString line = QStringLiteral("build %1 closes; %2 starts in 4 s")
                       .arg(Build::Number)
                       .arg(QDir::toNativeSeparators(program));
    if (!QProcess::startDetached(program, {}, folder))
        line += QStringLiteral(" - could not be started (0)");
    Log(line);
    // The application object is the timer's context, so once a normal close has destroyed it
    // ForceExit is not called.
    QTimer::singleShot(times.forceExit, QCoreApplication::instance(), ForceExit);
    QCoreApplication::exit(0);
}

void SetRestartForTest(std::function<void()> restart)
{
    restartForTest = std::move(restart);
}

void SetEndForTest(std::function<void()> end)
{
    endForTest = std::move(end);
}

} // namespace Updater
