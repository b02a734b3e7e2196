// A saved state brought onto this computer: the addresses tried in order, the copy already there
// compared, the question when the two differ, a dated backup of what is replaced, and the file
// written whole. Also a save made alone put into the online slot of the same number.

#include "mainwindow/states/SavedStates.h"

#include "app/App.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "mainwindow/shell/InputHold.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/StateDownload.h"
#include "mainwindow/states/StateLog.h"
#include "mainwindow/states/StatesHost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>

// One set for all instances: the size and time limits given to a download, and the size limit for
// hashing and copying state files.
SavedStates::Times SavedStates::times;

namespace {

// Waits for the download while the window goes on drawing itself and its timers run; what the person
// types or clicks meanwhile goes nowhere, so that no second start begins inside this one. A close of
// the window ends the wait, and the window closes once the transfer has returned: false then.
bool WaitFor(StateDownload& download, QWidget* window)
{
    // Lives as long as the wait: it holds back input and remembers a request to close.
    InputHold hold(window);
    QEventLoop loop;
    // Both connections are made before Start, so that an end reported early is not missed.
    QObject::connect(&download, &StateDownload::Finished, &loop, &QEventLoop::quit);
    QObject::connect(&hold, &InputHold::CloseRequested, &loop, &QEventLoop::quit);
    download.Start();
    // A download that ended within Start has already sent its signal; entering the loop then would
    // wait for one that does not come again.
    if (!download.Done())
        loop.exec();
    // A requested close wins even when the download finished as well; the caller then drops the
    // data.
    return !hold.CloseAsked();
}

} // namespace

SavedStates::SavedStates(PageControls& controls, StatesHost& statesHost)
    : ui(controls)
    , host(statesHost)
{
}

QString SavedStates::StatesUrl()
{
    return Net::ServiceUrl(QStringLiteral("api/states.php"));
}

void SavedStates::Status(const QString& text, bool repaint)
{
    host.Shell().ShowStatus(text);
    // With repaint the label is drawn at once, for a text that must be visible before longer work
    // starts.
    if (QLabel* label = host.Shell().StatusLabel(); label && repaint)
        label->repaint();
}

SavedStates::Outcome SavedStates::Write(const QString& file, const QByteArray& data, qint64 slot)
{
    // Read before writing, because afterwards the file's presence would no longer tell whether an
    // older state was there to mention in the message.
    const bool hadOne = QFileInfo::exists(file);
    QString failure;
    if (LocalDB::WriteAll(file, data, &failure))
        return Ready;
    StateLog::Write(QStringLiteral("Saved State ") + QString::number(slot)
        + QStringLiteral(" could not be written: ") + failure);
    Status(QStringLiteral("Saved State ") + QString::number(slot) + QStringLiteral(" could not be saved (")
        + failure + (hadOne ? QStringLiteral("); the one you had stays as it was.") : QStringLiteral(").")));
    // Kept apart from Failed so that ReceiveState can show the reason in a box as well.
    return Unsaved;
}

// Checks the downloaded state against the media and returns it adapted to them. Empty means
// refused: the reason is then in the member refusal, which each call sets anew, and has gone to
// the log and the status line.
QByteArray SavedStates::Rewritten(
    const StateDownload& download, qint64 slot, const FSUAE::StateMedia& media, const QString& from)
{
    FSUAE::CheckedState checked = FSUAE::CheckNetworkState(download.Data(), media);
    refusal = checked.refusal;
    if (refusal.isEmpty())
        return std::move(checked.data);
    const QString notUsed = QStringLiteral(" was not used: ") + refusal + QLatin1Char('.');
    StateLog::Write(QStringLiteral("Saved State ") + QString::number(slot) + QStringLiteral(" from ")
        + download.Source() + notUsed);
    Status(
        QStringLiteral("Saved State ") + QString::number(slot) + QStringLiteral(" from ") + from + notUsed);
    return {};
}

// Runs in fixed order: download, check and rewrite, compare, then replace. Ready means the start
// can use the file in the slot, which after the third answer is the person's own; Failed, Refused
// and Unsaved mean that the offered state did not get there, and Cancelled that the start should
// stop. The slot's file is not touched before the data has passed the check.
SavedStates::Outcome SavedStates::ReceiveStateFrom(const QStringList& addresses, const QString& file,
    qint64 slot, const QString& starter, bool joining, const FSUAE::StateMedia& media, const QString& from)
{
    LAST_STEP("MainController.ReceiveStateFrom");
    // StateFileToWrite gives an empty path when there is no folder, so this is caught before
    // anything is downloaded.
    if (file.isEmpty()) {
        Status(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" has no folder to go to (FS-UAE/Save States)."));
        return Failed;
    }
    Status(QStringLiteral("Downloading Saved State ") + QString::number(slot) + QStringLiteral("..."), true);
    StateDownload download(addresses, times.mostState, times.downloadMs);
    if (!WaitFor(download, host.Shell().Win())) {
        StateLog::Write(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(": the download was cancelled, the window is closing"));
        Status(QStringLiteral("Cancelled."));
        return Cancelled;
    }
    // A download that ended without any bytes counts as failed, whatever the cause; Note supplies
    // the words for it.
    if (download.Data().isEmpty()) {
        Status(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" could not be downloaded ") + download.Note() + QLatin1Char('.'));
        return Failed;
    }
    // Only the state as rewritten for this computer's media is compared and written, so that the same
    // state from the same place is found equal to the one it left before.
    const QByteArray data = Rewritten(download, slot, media, from);
    if (data.isEmpty())
        return Refused;
    const QFileInfo info(file);
    QDir().mkpath(info.absolutePath());
    // An empty slot needs no question and no backup.
    if (!info.exists())
        return Write(file, data, slot);
    const QString mine = LocalDB::FileMD5(file, times.mostState);
    const QString theirs
        = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
    // Equal content needs no write, no backup and no question. An empty hash of the own file
    // cannot equal the 32 digits of the other, so a file that gave none counts as different.
    if (mine.compare(theirs, Qt::CaseInsensitive) == 0)
        return Ready;
    // With nobody to ask, the file is replaced only once its backup exists; otherwise it stays and
    // the outcome is Failed.
    if (unattended) {
        if (StateFiles::Backup(file))
            return Write(file, data, slot);
        StateLog::Write(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" was left as it is: its backup could not be made"));
        Status(QStringLiteral("Your Saved State ") + QString::number(slot)
            + QStringLiteral(" could not be backed up, so it was left as it is."));
        return Failed;
    }
    const int answer = host.Choose(QStringLiteral("Saved State ") + QString::number(slot),
        starter + QStringLiteral(" starts from Saved State ") + QString::number(slot)
            + QStringLiteral(", and you already have a different Saved State ") + QString::number(slot)
            + QStringLiteral(" for this game (") + Net::FileStamp(file, QString()) + QStringLiteral(")."),
        QStringLiteral("Everyone has to load the same state in the same slot. A backup goes to the Backups "
                       "folder next to your saved states, named with its date."),
        {QStringLiteral("Replace mine, keep a backup of it"), QStringLiteral("Replace mine"),
            joining ? QStringLiteral("Join without replacing it (the game will probably go out of sync)")
                    : QStringLiteral("Start without replacing it"),
            QStringLiteral("Cancel, and open my saved states folder")});
    // The cases follow the order of the answers passed to Choose, so a change to that list has to
    // be made here too.
    switch (answer) {
    case 0:
        if (StateFiles::Backup(file))
            return Write(file, data, slot);
        host.Tell(QStringLiteral("Your Saved State ") + QString::number(slot)
            + QStringLiteral(" could not be backed up, so it was left as it is."));
        // Cancelled, not Failed as in the unattended case: the person asked for a backup, so the
        // start stops instead of going on without one.
        return Cancelled;
    case 1:
        return Write(file, data, slot);
    case 2:
        Status(
            QStringLiteral("Starting from your own Saved State ") + QString::number(slot) + QLatin1Char('.'));
        // Ready although the states differ: the person chose to go on with their own, and the
        // caller is not told the difference.
        return Ready;
    // Both the last answer (3) and closing the box (-1) arrive here, so closing it opens the
    // folder as well.
    default:
        host.OpenFolder(info.absolutePath());
        Status(QStringLiteral("Cancelled. Your saved states folder is open."));
        return Cancelled;
    }
}

bool SavedStates::ReceiveState(const QString& address, const QString& file, qint64 slot,
    const QString& starter, const FSUAE::StateMedia& media)
{
    LAST_STEP("MainController.ReceiveState");
    const Outcome outcome
        = ReceiveStateFrom({address}, file, slot, starter, false, media, WindowShell::ServiceName());
    // The status line still holds the reason that Write put there, so the box repeats that text.
    if (outcome == Unsaved && !unattended)
        host.Tell(host.Shell().StatusText());
    // Only Cancelled stops the start. After a failed, refused or unsaved state the answer is still
    // true.
    return outcome != Cancelled;
}

// True means the online slot now holds the save made alone; each false leaves the decision not to
// start with the caller.
bool SavedStates::UseAloneState(const QString& base, qint64 slot)
{
    LAST_STEP("MainController.UseAloneState");
    const QString alone = AloneStateFile(base, slot);
    // The online path depends on the current page: on the Play page StateFolder has no "np_", and
    // both paths would name the same file.
    const QString online = StateFileToWrite(base, slot);
    if (alone.isEmpty() || online.isEmpty() || !QFileInfo(alone).isFile())
        return false;
    const QString folder = QFileInfo(online).absolutePath();
    QDir().mkpath(folder);
    if (QFileInfo::exists(online)) {
        const QString md5 = LocalDB::FileMD5(alone, times.mostState);
        // The check for empty matters: two files that both gave no hash would otherwise pass as
        // identical.
        if (!md5.isEmpty() && md5 == LocalDB::FileMD5(online, times.mostState))
            return true;
        const int answer = host.Choose(QStringLiteral("Saved State ") + QString::number(slot),
            QStringLiteral("Your online Saved State ") + QString::number(slot)
                + QStringLiteral(" for this game (") + Net::FileStamp(online, QString())
                + QStringLiteral(") is different from the one you saved alone."),
            QStringLiteral(
                "The game starts from the same slot on every computer, so the save made alone goes "
                "into online slot ")
                + QString::number(slot)
                + QStringLiteral(". A backup goes to the Backups folder, named with its date."),
            {QStringLiteral("Replace it, keep a backup of it"), QStringLiteral("Replace it"),
                QStringLiteral("Cancel, and open my saved states folder")});
        // The backup runs only for answer 0. If it fails nothing has been overwritten yet, so the
        // online file stays as it was.
        if (answer == 0 && !StateFiles::Backup(online)) {
            host.Tell(QStringLiteral("Your online Saved State ") + QString::number(slot)
                + QStringLiteral(" could not be backed up, so nothing was changed."));
            return false;
        }
        // Covers the third answer (2) and a closed box (-1); with 0 or 1 the copy below goes
        // ahead.
        if (answer != 0 && answer != 1) {
            host.OpenFolder(folder);
            return false;
        }
    }
    QString failure;
    if (LocalDB::CopyFile(alone, online, times.mostState, &failure))
        return true;
    host.Tell(QStringLiteral("Your Saved State ") + QString::number(slot)
        + QStringLiteral(" could not be used: ") + failure + QLatin1Char('.'));
    return false;
}
