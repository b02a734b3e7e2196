/*
 * Collects one text line per start-up step, with the time since the first step and since the step
 * before, until Write puts them in a file and closes the record.
 */
#include "mainwindow/startup/StartTimes.h"

#include "app/App.h"
#include "core/Build.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "fsuae/Folders.h"

void StartTimes::MarkAt(const QString& label, double at)
{
    LAST_STEP("MainController.StartMarkAt");
    if (written)
        return;
    if (first == 0) {
        first = at;
        last = at;
    }
    // Marks at 5,000,000, 6,500,000 and 7,000,000 give 0.00 (+0.00), 1.50 (+1.50) and 2.00
    // (+0.50).
    lines << QStringLiteral("%1 s  (+%2)  %3")
                 .arg((at - first) / 1e6, 0, 'f', 2)
                 .arg((at - last) / 1e6, 0, 'f', 2)
                 .arg(label);
    last = at;
}

void StartTimes::Write()
{
    LAST_STEP("MainController.WriteStartTimes");
    if (written)
        return;
    // Set before the attempt, so a failed write is not tried again.
    written = true;
    try {
        QString text = QStringLiteral("Pelloquin build %1   %2   %3\n")
                           .arg(Build::Number)
                           .arg(Net::LogStamp(Net::NowDT()), FSUAE::OSName());
        for (const QString& line : std::as_const(lines))
            text += line + QLatin1Char('\n');
        LocalDB::WriteOwnFile(LocalDB::DataFolder() + QStringLiteral("/startup-times.txt"), text.toUtf8(),
            LocalDB::kSmallFileMost);
    } catch (const std::exception&) {
        // The start-up times are only a record; the start goes on.
    }
}
