// The mapping window's device helpers: the listing of controllers and the state stream of the chosen
// one, with its watchdog and log. Every helper is the window's own child, started with an argument
// list and ended by the window; no other process is looked at.

#include "windows/padmap/PadMapDialog.h"

#include "app/App.h"
#include "appearance/LabelFit.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "input/Pads.h"
#include "input/padmap/PadTargets.h"
#include "platform/platform.h"
#include "windows/keys/KeyWidgets.h"
#include "windows/padmap/PadPicture.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <utility>

namespace {

// Shared by both ways a stream can fail, ending by itself and falling silent. The count goes back
// to 0 with a new controller or a whole record, so it limits failures in a row.
constexpr int kMaxRestarts = 3;
// Counted in entries since the last write. When the log is full the newest entries are dropped and
// the earliest kept.
constexpr qsizetype kMaxLog = 3000;
const QString kNotStarted = QStringLiteral("The device helper could not be started: ");

// Only prepares the process: the caller connects its handlers before starting it. Error output is
// thrown away, so it cannot mix with the lines that are parsed.
QProcess* NewHelper(QObject* parent, const FSUAE::ChildCommand& command)
{
    auto* process = new QProcess(parent);
    command.ApplyTo(*process);
    process->setStandardErrorFile(QProcess::nullDevice());
    return process;
}

} // namespace

// Ends the running helpers, then starts a listing and returns at once. OnListDone picks up the
// result and goes on to StartPad.
void PadMapDialog::StartList()
{
    LAST_STEP("PadMapWindow.StartList");
    StopShells();
    const QString helper = FSUAE::DeviceHelper();
    if (helper.isEmpty()) {
        State.prompt = QStringLiteral("FS-UAE's device helper was not found in its System folder.");
        ShowPrompt();
        return;
    }
    State.prompt = QStringLiteral("Looking for controllers...");
    ShowPrompt();
    ListOut.clear();
    QProcess* shell = NewHelper(this, FSUAE::HelperLine(helper, {QStringLiteral("--list")}));
    // Marks the current listing. The handlers compare their process with it and ignore one that
    // has been replaced.
    ListShell = shell;
    connect(shell, &QProcess::readyReadStandardOutput, this, [this, shell] { OnListData(shell); });
    connect(shell, &QProcess::finished, this, [this, shell] { OnListDone(shell); });
    // QProcess does not emit finished when a start fails, so the clean-up of OnListDone has to
    // happen here too. Other errors are left to the finished handler.
    connect(shell, &QProcess::errorOccurred, this, [this, shell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || shell != ListShell)
            return;
        ListShell = nullptr;
        State.prompt = kNotStarted + shell->errorString();
        ShowPrompt();
        shell->deleteLater();
    });
    shell->start(QIODevice::ReadOnly);
}

void PadMapDialog::OnListData(QProcess* shell)
{
    LAST_STEP("PadMapWindow.OnListData");
    // Output may come in pieces, so it is gathered here and parsed in one go when the helper has
    // ended.
    if (shell == ListShell)
        ListOut.append(shell->readAllStandardOutput());
}

void PadMapDialog::OnListDone(QProcess* shell)
{
    LAST_STEP("PadMapWindow.OnListDone");
    if (shell != ListShell)
        return;
    // Takes whatever is still in the pipe before the text is parsed.
    ListOut.append(shell->readAllStandardOutput());
    ListShell = nullptr;
    shell->deleteLater();
    Listed = FSUAE::ControllerFacts(QString::fromUtf8(ListOut));
    // Filling the menu changes its selection. Busy makes OnPadPicked ignore that, so StartPad runs
    // just once, from the call below.
    Busy = true;
    PadPop->clear();
    int chosen = Listed.isEmpty() ? -1 : 0;
    // Going backwards makes the first of several equal names win: with A, B, B and B preferred,
    // chosen becomes 2 and then 1. Without a match the first controller is taken.
    for (int i = int(Listed.size()) - 1; i >= 0; --i) {
        if (Listed[i].name.compare(Preferred, Qt::CaseInsensitive) == 0)
            chosen = i;
    }
    // Same order as Listed, because a menu row is used as an index into it.
    for (const FSUAE::PadFacts& pad : Listed)
        PadPop->addItem(pad.name);
    PadPop->setCurrentIndex(chosen);
    Busy = false;
    if (Listed.isEmpty()) {
        State.prompt = QStringLiteral("No controller found: plug one in, then press Refresh controllers.");
        ShowPrompt();
        InfoLabel->clear();
        return;
    }
    StartPad();
}

void PadMapDialog::OnRefresh()
{
    LAST_STEP("PadMapWindow.OnRefresh");
    // Remembered so that OnListDone can choose the same controller again. With nothing chosen, the
    // earlier preference stays.
    if (PadRow() >= 0)
        Preferred = PadPop->currentText();
    StartList();
}

void PadMapDialog::OnPadPicked()
{
    LAST_STEP("PadMapWindow.OnPadPicked");
    if (Busy)
        return;
    StartPad();
    const int row = PadRow();
    if (row >= 0 && Prefs::IsOn(QStringLiteral("pad_rumble"), true))
        Pads::Buzz(Listed[row].name);
}

// Sets the window up for the chosen row. The order matters: the old stream ends before the reset,
// so its lines cannot reach the new session, and the saved mapping is read before the new stream
// starts.
void PadMapDialog::StartPad()
{
    LAST_STEP("PadMapWindow.StartPad");
    StopState();
    RestartDue = false;
    State.ResetForPad();
    const int row = PadRow();
    if (row < 0) {
        Show();
        return;
    }
    const FSUAE::PadFacts& pad = Listed[row];
    LabelFit::ShowWhole(InfoLabel, FactsLine(pad));
    const int style = PadMap::GuessStyle(pad.name, PadStyle());
    if (style != PadStyle()) {
        Busy = true;
        StylePop->setCurrentIndex(style);
        Busy = false;
    }
    // LoadExisting moves this menu only when it finds a key, so without the reset the previous
    // controller's key would stay selected.
    KeyBusy = true;
    KeyPop->setCurrentIndex(0);
    KeyBusy = false;
    // The saved entries are in State by the time BeginPad runs, because its argument is worked out
    // first.
    State.BeginPad(LoadExisting(row));
    if (!FSUAE::DeviceHelper().isEmpty()) {
        Restarts = 0;
        StartStateShell(row);
        State.prompt = State.mapping
            ? QStringLiteral("Don't touch the controller for a moment...")
            : QStringLiteral(
                "Already set up: click one to change it (Continue mapping: the ones not set yet).");
    }
    UpdateAll();
}

void PadMapDialog::StopShells()
{
    LAST_STEP("PadMapWindow.StopShells");
    // The timer is created with the first stream, so it may not exist yet. Stopping it and
    // clearing RestartDue keeps a later tick from starting a stream again.
    if (Watchdog)
        Watchdog->stop();
    RestartDue = false;
    StopState();
    WriteLog();
    if (QProcess* shell = ListShell) {
        ListShell = nullptr;
        EndProcess(shell);
    }
}

// Starts the stream for one row of Listed and makes it the current one. An index of -1 does
// nothing, which OnWatchdog relies on when no controller is chosen.
void PadMapDialog::StartStateShell(int index)
{
    LAST_STEP("PadMapWindow.StartStateShell");
    const QString helper = FSUAE::DeviceHelper();
    if (helper.isEmpty() || index < 0 || index >= Listed.size())
        return;
    // A half line left by the previous helper must not be joined to the first output of this one.
    StateBuf.Clear();
    // Silence is counted from the start. With the old time the first tick could take the new
    // helper for a silent one.
    LastDataAt = Platform::MicrosecondClock();
    // The controller's name is one argument, whatever it holds.
    QProcess* shell = NewHelper(this, FSUAE::HelperLine(helper, {Listed[index].name}));
    StateShell = shell;
    OwnHelpers.append(shell);
    connect(shell, &QProcess::readyReadStandardOutput, this, [this, shell] { OnStateData(shell); });
    connect(shell, &QProcess::finished, this, [this, shell] { OnStateDone(shell); });
    connect(shell, &QProcess::errorOccurred, this, [this, shell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            OnStateFailed(shell);
    });
    shell->start(QIODevice::ReadOnly);
    if (!Watchdog) {
        Watchdog = new QTimer(this);
        connect(Watchdog, &QTimer::timeout, this, &PadMapDialog::OnWatchdog);
    }
    // Starting a running timer begins its period anew, so the first check comes a full period
    // after this start.
    Watchdog->start(Timing().watchdogMs);
}

// A failed start brings no finished signal, so the process is taken off the list here. It is not
// tried again: RestartDue stays as it is and the reason is shown.
void PadMapDialog::OnStateFailed(QProcess* shell)
{
    OwnHelpers.removeOne(shell);
    shell->deleteLater();
    if (shell != StateShell)
        return;
    StateShell = nullptr;
    State.note = kNotStarted + shell->errorString();
    ShowNote();
}

void PadMapDialog::StopState()
{
    LAST_STEP("PadMapWindow.StopState");
    if (!StateShell)
        return;
    // Cleared before the waiting below, so that no helper being ended still counts as the current
    // stream.
    StateShell = nullptr;
    LAST_STEP("PadMapWindow.EndHelpers");
    const QList<QProcess*> own = std::exchange(OwnHelpers, {});
    for (QProcess* process : own)
        EndProcess(process);
}

// Asks the child to end, then ends it at once when it does not; its events no longer count.
void PadMapDialog::EndProcess(QProcess* process)
{
    // Must come first: waitForFinished can emit the process's signals while it waits, and these
    // would run the window's handlers in the middle of a stop.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        // The window is blocked during both waits, at the default 500 ms for at most about one
        // second per helper.
        if (!process->waitForFinished(Timing().endWaitMs)) {
            process->kill();
            process->waitForFinished(Timing().endWaitMs);
        }
    }
    process->deleteLater();
}

void PadMapDialog::OnStateData(QProcess* shell)
{
    LAST_STEP("PadMapWindow.OnStateData");
    if (shell != StateShell)
        return;
    // Output of whatever kind counts as a sign of life here, while the restart count needs a whole
    // record.
    LastDataAt = Platform::MicrosecondClock();
    for (const QString& line : StateBuf.Add(shell->readAllStandardOutput())) {
        HandleStateLine(line);
        // Handling a line may have changed the current stream. The remaining lines then belong to
        // the old one and are dropped.
        if (shell != StateShell)
            return;
    }
}

void PadMapDialog::HandleStateLine(const QString& line)
{
    LAST_STEP("PadMapWindow.HandleStateLine");
    if (line.isEmpty())
        return;
    // Logged before parsing, so lines the parser does not know are kept too. The time is in
    // seconds: 12345678 microseconds become 12.35.
    Log(QString::number(Platform::MicrosecondClock() / 1e6, 'f', 2) + QLatin1Char(' ') + line);
    const FSUAE::StateLine read = FSUAE::ReadStateLine(line);
    switch (read.kind) {
    case FSUAE::StateLine::Comment:
        if (read.noDevice) {
            State.note
                = QStringLiteral("This controller was not found (unplugged?): press Refresh controllers.");
            ShowNote();
        }
        return;
    case FSUAE::StateLine::Buttons:
        Record.buttons = read.values;
        return;
    case FSUAE::StateLine::Hats:
        Record.hats = read.values;
        return;
    // The axes close a record: buttons and hats are only stored, and the session sees all three
    // together once this line arrives.
    case FSUAE::StateLine::Axes:
        break;
    default:
        return;
    }
    Record.axes = read.values;
    Restarts = 0; // a whole record: the helper works
    LAST_STEP("PadMapWindow.Snapshot");
    // A refresh redraws everything through Show. Otherwise the texts are updated and the picture
    // is painted again only when the change asks for it.
    const PadMap::MapSession::Change change = Session().Snapshot(Record, Platform::MicrosecondClock());
    if (change.refresh) {
        Show();
        return;
    }
    ShowPrompt();
    ShowNote();
    if (change.repaint)
        Pic->update();
}

void PadMapDialog::OnStateDone(QProcess* shell)
{
    LAST_STEP("PadMapWindow.OnStateDone");
    OwnHelpers.removeOne(shell);
    shell->deleteLater();
    if (shell != StateShell)
        return;
    StateShell = nullptr;
    // A helper that keeps ending before a whole record is started three more times; the fourth end
    // shows the note instead.
    if (Restarts < kMaxRestarts) {
        ++Restarts;
        Log(QStringLiteral("-- helper ended: started again"));
        State.waitRelease = false;
        RestartDue = true; // at the next tick, so that a helper that ends at once is not run in a loop
        return;
    }
    State.note = QStringLiteral(
        "The controller stopped answering (unplugged?). Plug it in and press Refresh controllers.");
    ShowNote();
}

void PadMapDialog::OnWatchdog()
{
    LAST_STEP("PadMapWindow.OnWatchdog");
    if (RestartDue && !StateShell) {
        RestartDue = false;
        StartStateShell(PadRow());
        return;
    }
    // With the default times a helper silent from its start is noticed at the third tick, after
    // about 3 s, since 2 s is still below the limit.
    if (!StateShell || Platform::MicrosecondClock() - LastDataAt < Timing().silenceUs)
        return;
    if (Restarts < kMaxRestarts) {
        ++Restarts;
        Log(QStringLiteral("-- no answer for 2.5 s: helper started again"));
        // Must come before the new start, because StopState ends each helper on the list and would
        // take the new one with it.
        StopState();
        State.waitRelease = false;
        StartStateShell(PadRow());
        return;
    }
    State.note
        = QStringLiteral("The controller is not answering: press Refresh controllers (or plug it in again).");
    ShowNote();
    // The silent helper is left running, so output that still comes is handled. StartStateShell
    // starts the timer again.
    Watchdog->stop();
}

void PadMapDialog::Log(const QString& entry)
{
    if (LogLines.size() < kMaxLog)
        LogLines.append(entry);
}

void PadMapDialog::WriteLog()
{
    LAST_STEP("PadMapWindow.WriteLog");
    if (LogLines.isEmpty())
        return;
    // Taken out before the write, so the same entries are not written twice, even when the write
    // fails.
    const QStringList lines = std::exchange(LogLines, {});
    QString folder;
    // An exception must not leave this method: StopShells still has the listing helper to end
    // after this call.
    try {
        folder = LocalDB::DataFolder();
    } catch (const std::exception&) {
        return;
    }
    QString text = QStringLiteral("Pelloquin 1.0.2 - Map controller buttons - ") + Net::LogStamp(Net::NowDT())
        + QLatin1Char('\n');
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    const QString file = folder + QStringLiteral("/padmap-log.txt");
    QString failure;
    // A note would be cleared by the listing that follows, or close with the window: a message says it.
    // A window already gone has nobody to tell.
    if (!LocalDB::WriteOwnFile(file, text.toUtf8(), LocalDB::kSmallFileMost, &failure) && isVisible())
        KeyWidgets::Tell(this, CouldNotSave(file, failure));
}
