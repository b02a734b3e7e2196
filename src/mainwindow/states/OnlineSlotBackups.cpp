// Before an online start every slot of the game's online folder gets a backup, unless one of its
// backups already holds the same bytes: the netplay server can make FS-UAE save into any slot.

#include "mainwindow/states/SavedStates.h"

#include "app/App.h"
#include "fsuae/Folders.h"
#include "mainwindow/shell/InputHold.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/StateLog.h"
#include "mainwindow/states/StatesHost.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QThread>

#include <memory>

bool SavedStates::BackUpOnlineSlots(const QString& base)
{
    LAST_STEP("SavedStates.BackUpOnlineSlots");
    const QString root = FSUAE::SaveStatesFolder();
    const QString folder = root.isEmpty() ? QString() : StateFiles::Folder(root, base, true);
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
    for (const qint64 slot : done.failed)
        StateLog::Write(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" could not be backed up before the online start"));
    return !hold.CloseAsked();
}
