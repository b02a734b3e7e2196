/*
 * Starts FS-UAE as a child process, follows it and reports its end through the signal `ended`.
 * Start makes the process and connects it, ReadErrors passes its error output on while keeping the
 * tail, and Finished builds the message from that tail. `child` points to the process being
 * followed and is null otherwise; the other methods rely on it. A process still running when this
 * object goes is left running.
 */
#include "fsuae/EmulatorChild.h"

#include "platform/platform.h"

#include <QProcess>

#include <cstdio>

namespace FSUAE {

namespace {

// Bounds what is kept of the error output, however long the emulator runs.
constexpr qsizetype kTailBytes = 16 * 1024;
constexpr int kShownLines = 8;

// A process that is left running when the object goes: QProcess would end it.
class LeftRunning : public QProcess {
public:
    using QProcess::QProcess;
    ~LeftRunning() override
    {
        // QProcess's destructor ends a process it believes to be running; with the state set to
        // NotRunning it finds nothing to end.
        if (state() != NotRunning)
            setProcessState(NotRunning);
    }
};

// The message for an exit with an error: the exit code, then the last lines of the error output.
QString ErrorMessage(int exitCode, const QByteArray& errorOutput)
{
    QStringList lines;
    for (const QString& line : QString::fromLocal8Bit(errorOutput).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    QString message = QStringLiteral("FS-UAE ended with an error (exit code %1).").arg(exitCode);
    // Of 20 lines the first 12 are skipped and 8 shown; with 5 lines the difference is negative,
    // so qMax makes it 0 and all are shown.
    if (!lines.isEmpty())
        message += QLatin1Char('\n')
            + lines.mid(qMax(0, int(lines.size()) - kShownLines)).join(QLatin1Char('\n'));
    return message;
}

} // namespace

EmulatorChild::EmulatorChild(QObject* parent)
    : QObject(parent)
{
}

EmulatorChild::~EmulatorChild() = default;

QString EmulatorChild::Start(const ChildCommand& command, qint64* processId)
{
    if (child) {
        // No longer followed: it goes once it ends, or stays running when this object goes.
        child->disconnect(this);
        connect(child, &QProcess::finished, child, &QObject::deleteLater);
        // From here Running and Stop no longer reach the earlier process, even if the new start
        // fails.
        child = nullptr;
    }
    // Keeps the errors of an earlier run out of this run's message.
    errorTail.clear();
    auto* process = new LeftRunning(this);
    command.ApplyTo(*process);
    // Standard output goes straight to this program's own, while error output stays readable for
    // ReadErrors.
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process->setStandardInputFile(QProcess::nullDevice());
    Platform::SurviveClosedPipes(*process);
    process->start();
    // On failure `child` is still null, so Running gives false. The message is built before the
    // delete because its text comes from the process object.
    if (!process->waitForStarted()) {
        const QString message = QStringLiteral("FS-UAE could not be started: ") + process->errorString();
        delete process;
        return message;
    }
    child = process;
    connect(process, &QProcess::readyReadStandardError, this, &EmulatorChild::ReadErrors);
    connect(process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        Finished(exitCode, status == QProcess::CrashExit);
    });
    if (processId)
        *processId = process->processId();
    return {};
}

bool EmulatorChild::Running() const
{
    return child && child->state() != QProcess::NotRunning;
}

bool EmulatorChild::Stop()
{
    if (!Running())
        return false;
    // Does not wait: the end arrives later in Finished, as a crash, so `ended` then carries no
    // message.
    child->kill();
    return true;
}

void EmulatorChild::ReadErrors()
{
    const QByteArray read = child->readAllStandardError();
    std::fwrite(read.constData(), 1, size_t(read.size()), stderr);
    errorTail += read;
    // Drops the oldest bytes: at 20000 bytes the first 3616 go and 16384 remain.
    if (errorTail.size() > kTailBytes)
        errorTail.remove(0, errorTail.size() - kTailBytes);
}

void EmulatorChild::Finished(int exitCode, bool crashed)
{
    // Fetches the output that no signal has brought yet, and must come before `child` is cleared
    // because ReadErrors reads from it.
    ReadErrors();
    // Deleted later, not at once, since this runs inside the process's own signal.
    child->deleteLater();
    child = nullptr;
    // Sent last, with `child` already null, so that a receiver may call Start again at once. The
    // text is empty for a crash and for exit code 0.
    emit ended(crashed || exitCode == 0 ? QString() : ErrorMessage(exitCode, errorTail));
}

} // namespace FSUAE
