// Before an online start every slot of the folder FS-UAE keeps the start's states in gets a backup,
// unless one of its backups already holds the same bytes: the netplay server can make FS-UAE save into
// any slot. A start that maps UAE's boot ROM keeps to a folder of its own, which no state from the
// network reaches: the online folder's slots are set aside for it.

#include "mainwindow/states/SavedStates.h"

#include "app/App.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "mainwindow/shell/InputHold.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/StateLog.h"
#include "mainwindow/states/StatesHost.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMainWindow>
#include <QThread>

#include <memory>

namespace {

void LogSetAside(const QString& online, const QString& own)
{
    for (qint64 slot = StateFiles::kFirstSlot; slot <= StateFiles::kLastSlot; ++slot) {
        const QFileInfo file(StateFiles::SlotFile(online, slot));
        if (file.isFile())
            StateLog::Write(QStringLiteral("Saved State ") + QString::number(slot) + QStringLiteral(" of ")
                + QFileInfo(online).fileName()
                + QStringLiteral(" is set aside: UAE's boot ROM is mapped for this online start, which keeps "
                                 "its states in ")
                + QFileInfo(own).fileName());
    }
}

} // namespace

bool SavedStates::BackUpOnlineSlots(const QString& name, bool bootRomMapped)
{
    LAST_STEP("SavedStates.BackUpOnlineSlots");
    const QString root = FSUAE::SaveStatesFolder();
    const QString online = root.isEmpty() ? QString() : StateFiles::Folder(root, name, true);
    QString folder = online;
    if (bootRomMapped) {
        folder = FSUAE::ChildOf(root, FSUAE::BootRomStateFolderName(name));
        LogSetAside(online, folder);
    }
    if (folder.isEmpty())
        return true;
    // The slots are read whole, away from the window's thread, which goes on drawing meanwhile.
    StateFiles::SlotBackups done;
    const InputHold hold(host.Shell().Win());
    QEventLoop loop;
    const std::unique_ptr<QThread> worker(
        QThread::create([&done, folder] { done = StateFiles::BackUpSlots(folder); }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    for (const qint64 slot : done.made)
        StateLog::Write(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" backed up before the online start"));
    for (const StateFiles::FailedBackup& failed : done.failed)
        StateLog::Write(QStringLiteral("Saved State ") + QString::number(failed.slot)
            + QStringLiteral(" could not be backed up before the online start: ") + failed.why);
    if (!done.failed.isEmpty()) {
        const StateFiles::FailedBackup& first = done.failed.first();
        const QString stopped = QStringLiteral("The game was not started: Saved State ")
            + QString::number(first.slot) + QStringLiteral(" in ") + QDir::toNativeSeparators(folder)
            + QStringLiteral(" could not be backed up (") + first.why
            + QStringLiteral("), and the online game could make FS-UAE save over it.");
        Status(stopped);
        host.Tell(stopped);
        return false;
    }
    return !hold.CloseAsked();
}
