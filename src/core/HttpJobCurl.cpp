// The curl route of a job: curl runs without waiting, and its end raises the job's event.

#include "core/HttpJob.h"

#include "core/Curl.h"
#include "core/NetTimings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

#include <filesystem>
#include <utility>

namespace {

// The jobs whose curl runs. They hold themselves, so the program's quit ends them, and so does the
// end of the application object: no curl and no file of a request outlives a program that quits, also
// when the system asks it to end (Platform::OnEndRequest), nor one that the system's second request
// ends at once (Net::EndCurlAtOnce). A run killed outright (SIGKILL, a crash) leaves its files to the
// next start (Net::RemoveLeftovers).
class CurlRuns : public QObject {
public:
    explicit CurlRuns(QCoreApplication* app)
        : QObject(app)
    {
        connect(app, &QCoreApplication::aboutToQuit, this, &HttpJob::EndCurlRuns);
    }
    ~CurlRuns() override { HttpJob::EndCurlRuns(); }

    QHash<HttpJob*, std::weak_ptr<HttpJob>> jobs;
};

CurlRuns* Runs()
{
    static QPointer<CurlRuns> runs;
    if (!runs && QCoreApplication::instance())
        runs = new CurlRuns(QCoreApplication::instance());
    return runs;
}

// Puts a whole reply in the target's place in one step; false when it cannot. curl makes no file
// for an empty reply.
bool MoveIntoPlace(const QString& part, const QString& target)
{
    if (!QFileInfo::exists(part) && !QFile(part).open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()),
        std::filesystem::path(QFile::encodeName(target).toStdString()), failure);
    return !failure;
}

} // namespace

void HttpJob::EndCurlRuns()
{
    CurlRuns* runs = Runs();
    if (!runs)
        return;
    for (const std::weak_ptr<HttpJob>& running : std::exchange(runs->jobs, {})) {
        if (const std::shared_ptr<HttpJob> job = running.lock())
            job->StopRunning();
    }
}

void HttpJob::StartShell(const QByteArray& method, const QString& url, int timeoutSeconds)
{
    // A reply into a file is written beside it and put in its place once whole.
    mOut = mTarget.isEmpty() ? Net::TempFile(QStringLiteral("in")) : Net::PartFileBeside(mTarget);
    const Net::CurlCommandLine command
        = Net::CurlCommand({method, url, Body, BodyType, Headers, timeoutSeconds, mOut, ReplyLimit()});
    mHeaderFile = command.headerFile;
    mBodyFile = command.bodyFile;
    mUrlFile = command.urlFile;
    if (mOut.isEmpty() || !command.ready) {
        RemoveShellFiles();
        mOut.clear();
        ErrorLater(QStringLiteral("could not write the request's files for curl"));
        return;
    }
    mSelf = shared_from_this();
    if (CurlRuns* runs = Runs())
        runs->jobs.insert(this, mSelf);
    mShell = new QProcess(this);
    connect(mShell, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus how) {
        ShellDone(how == QProcess::NormalExit ? exitCode : -1);
    });
    connect(mShell, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ShellFailedToStart();
    });
    // curl keeps its own limit (-m); this only ends a child that hangs past it.
    QTimer::singleShot(Net::TimeoutMs(timeoutSeconds + Net::Timing().curlGraceSeconds), mShell,
        [shell = mShell] { shell->kill(); });
    Net::StartCurl(*mShell, command);
}

// Ends a curl still running, without an event, and removes its files.
void HttpJob::StopShell()
{
    if (!mShell)
        return;
    mShell->disconnect(this);
    mShell->kill();
    mShell->waitForFinished();
    mShell->deleteLater();
    mShell = nullptr;
    RemoveShellFiles();
    Net::RemoveFile(std::exchange(mOut, {}));
    mSelf.reset();
}

// The run's end: its request files go, and the quit need not end it any more.
void HttpJob::RemoveShellFiles()
{
    if (CurlRuns* runs = Runs())
        runs->jobs.remove(this);
    Net::RemoveFile(std::exchange(mHeaderFile, {}));
    Net::RemoveFile(std::exchange(mBodyFile, {}));
    Net::RemoveFile(std::exchange(mUrlFile, {}));
}

void HttpJob::ShellDone(int exitCode)
{
    Net::KeepAlive(shared_from_this());
    const std::shared_ptr<HttpJob> hold = std::move(mSelf);
    const int status = Net::CurlStatus(mShell->readAllStandardOutput(), exitCode);
    RemoveShellFiles();
    mShell->deleteLater();
    mShell = nullptr;
    const QString out = std::exchange(mOut, {});
    mArrived = QFileInfo(out).size();
    if (exitCode != 0) {
        const bool tooLong = Net::CurlReplyTooLong(exitCode, out, ReplyLimit());
        Net::RemoveFile(out);
        Event_Error(tooLong                      ? Net::TooLargeMessage(ReplyLimit())
                : Net::CurlWriteFailed(exitCode) ? Net::NoDiskSpaceMessage()
                                                 : QStringLiteral("curl failed (%1)").arg(exitCode));
        return;
    }
    if (mTarget.isEmpty()) {
        const QByteArray content = Net::ReadFile(out);
        Net::RemoveFile(out);
        Event_ContentReceived(mUrl, status, content);
        return;
    }
    if (!MoveIntoPlace(out, mTarget)) {
        Net::RemoveFile(out);
        Event_Error(QStringLiteral("could not save ") + mTarget);
        return;
    }
    Event_FileReceived(mUrl, status, mTarget);
}

void HttpJob::ShellFailedToStart()
{
    Net::KeepAlive(shared_from_this());
    const std::shared_ptr<HttpJob> hold = std::move(mSelf);
    const QString message = QStringLiteral("curl could not be started: ") + mShell->errorString();
    RemoveShellFiles();
    Net::RemoveFile(std::exchange(mOut, {}));
    mShell->deleteLater();
    mShell = nullptr;
    Event_Error(message);
}
