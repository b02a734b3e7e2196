/*
 * Decides at start whether this process may run: it makes sure there is a data folder, then tries
 * for the instance lock in a loop until it has it, has brought the other copy's window forward, or
 * runs out of time. Cleanup of leftover files comes only once the lock is held, so it never runs
 * beside another copy that holds it.
 */
#include "app/App.h"

#include "app/InstanceWindow.h"
#include "app/QtSettingsFile.h"
#include "core/Build.h"
#include "core/Curl.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "platform/platform.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QThread>

App::OpeningTimes App::openingTimes;

QString App::InstanceName()
{
    // Lower-casing makes paths that differ only in case share one name. The lock, the raise
    // requests and the temporary notes file are all keyed by it, so copies that built it
    // differently would not find each other.
    const QByteArray path = QCoreApplication::applicationFilePath().toLower().toUtf8();
    return QStringLiteral("Pelloquin-")
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Md5).toHex().toUpper());
}

bool App::TakeInstanceLock()
{
    return Platform::TakeInstanceLock(InstanceName(), LocalDB::DataFolder());
}

bool App::FocusOtherInstance(QString* why)
{
    try {
        // The running copy writes it at its very name: a link there is not its word.
        QByteArray content;
        LocalDB::ReadOwnFile(InstanceWindowFile(), content, LocalDB::kSmallFileMost);
        const auto window = ParseInstanceWindow(content);
        // An id of 0 is also what the parser gives for a second line without a number.
        if (!window || window->windowId == 0) {
            *why = QStringLiteral("it has not named its window yet");
            return false;
        }
        return Platform::AskInstanceToRaise(InstanceName(), window->processId, window->windowId, why);
    } catch (const std::exception& failure) {
        *why = QString::fromUtf8(failure.what());
        return false;
    }
}

bool App::Opening()
{
    QElapsedTimer started;
    started.start();
    openingExitCode = 0;
    try {
        // Called only for its exception: the lock below needs this folder.
        LocalDB::DataFolder();
    } catch (const std::exception& failure) {
        ReportFailedStart(failure);
        openingExitCode = kNoDataFolderExitCode;
        return false;
    }
    const bool afterUpdate = Prefs::Read(QStringLiteral("update_front"), QString()) == QLatin1String("1");
    if (afterUpdate)
        UpdateLog(QStringLiteral("build %1 started after an update").arg(Build::Number));
    // Fixed for the whole wait, while the loop reads the preference afresh on each pass.
    const int limitMs = afterUpdate ? openingTimes.afterUpdateLimitMs : openingTimes.normalLimitMs;
    bool waited = false;
    QString unreached;
    for (;;) {
        if (TakeInstanceLock()) {
            if (afterUpdate) {
                QString line = QStringLiteral("running");
                if (waited)
                    line += QStringLiteral(" (waited %1 s for the old copy to close)")
                                .arg(double(started.elapsed()) / 1000.0, 0, 'f', 1);
                UpdateLog(line);
            }
            LocalDB::RemoveStaleWrites();
            KeepQtSettingsIn(LocalDB::DataFolder());
            // Request files of a run the system ended or that crashed: a header file can hold a token.
            Net::RemoveLeftovers();
            return true;
        }
        waited = true;
        // While the preference is "1" the old copy is expected to close, so its window is left
        // alone. Otherwise a successful raise ends this copy at once, with exit code 0.
        if (Prefs::Read(QStringLiteral("update_front"), QString()) != QLatin1String("1")
            && FocusOtherInstance(&unreached))
            return false;
        // Tested after a failed try, so at 250 ms steps the 4000 ms limit allows about sixteen
        // retries.
        if (started.elapsed() > limitMs) {
            if (afterUpdate)
                UpdateLog(QStringLiteral("the old copy was still running after %1 s: this one closes")
                              .arg(limitMs / 1000));
            if (!FocusOtherInstance(&unreached) && !afterUpdate)
                ShowFailureMessage(
                    QStringLiteral("Pelloquin is already running, but its window cannot be brought forward: ")
                    + unreached + QLatin1Char('.'));
            return false;
        }
        QThread::msleep(openingTimes.retryMs);
    }
}
