#include "app/App.h"
#include "core/Build.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "fsuae/Folders.h"
#include "mainwindow/MainController.h"
#include "platform/platform.h"

void MainController::StartMark(const QString& label)
{
    LAST_STEP("MainController.StartMark");
    StartMarkAt(label, Platform::MicrosecondClock());
}

void MainController::StartMarkAt(const QString& label, double at)
{
    LAST_STEP("MainController.StartMarkAt");
    if (startTimesDone)
        return;
    if (startT0 == 0) {
        startT0 = at;
        startTLast = at;
    }
    startTimes << QStringLiteral("%1 s  (+%2)  %3")
                      .arg((at - startT0) / 1e6, 0, 'f', 2)
                      .arg((at - startTLast) / 1e6, 0, 'f', 2)
                      .arg(label);
    startTLast = at;
}

void MainController::WriteStartTimes()
{
    LAST_STEP("MainController.WriteStartTimes");
    if (startTimesDone)
        return;
    startTimesDone = true;
    try {
        QString text = QStringLiteral("Pelloquin build %1   %2   %3\n")
                           .arg(Build::Number)
                           .arg(Net::LogStamp(Net::NowDT()), FSUAE::OSName());
        for (const QString& line : startTimes)
            text += line + QLatin1Char('\n');
        LocalDB::WriteAll(LocalDB::DataFolder() + QStringLiteral("/startup-times.txt"), text.toUtf8());
    } catch (const std::exception&) {
        // The start-up times are only a record; the start goes on.
    }
}
