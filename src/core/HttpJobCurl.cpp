// The curl route of a job: curl runs without waiting, and its end raises the job's event.

#include "core/HttpJob.h"

#include "core/Curl.h"
#include "core/LocalDB.h"
#include "core/NetTimings.h"

#include <QTimer>

#include <utility>

void HttpJob::StartShell(const QByteArray& method, const QString& url, int timeoutSeconds)
{
    mOut = Net::TempFile(QStringLiteral("in"));
    const Net::CurlCommandLine command
        = Net::CurlCommand({method, url, Body, BodyType, Headers, timeoutSeconds, mOut});
    mHeaderFile = command.headerFile;
    mBodyFile = command.bodyFile;
    if (mOut.isEmpty() || !command.ready) {
        RemoveShellFiles();
        mOut.clear();
        ErrorLater(QStringLiteral("could not write the request's files for curl"));
        return;
    }
    mSelf = shared_from_this();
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
    mShell->start(Net::CurlExe(), command.arguments);
}

void HttpJob::RemoveShellFiles()
{
    Net::RemoveFile(std::exchange(mHeaderFile, {}));
    Net::RemoveFile(std::exchange(mBodyFile, {}));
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
    if (exitCode != 0) {
        Net::RemoveFile(out);
        Event_Error(QStringLiteral("curl failed (%1)").arg(exitCode));
        return;
    }
    const QByteArray content = Net::ReadFile(out);
    Net::RemoveFile(out);
    if (mTarget.isEmpty()) {
        Event_ContentReceived(mUrl, status, content);
        return;
    }
    if (!LocalDB::WriteAll(mTarget, content)) {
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
