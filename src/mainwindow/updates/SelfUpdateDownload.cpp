// The download under the splash with its progress, the update thread, the failures and the restart.

#include "mainwindow/updates/SelfUpdate.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/updates/UpdateHost.h"
#include "update/UpdateAddress.h"
#include "update/UpdateDecision.h"
#include "update/UpdateRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>

namespace {

const QString kLineEnds = QStringLiteral("\r\n\r\n");

QString Caption(qint64 build)
{
    return QStringLiteral("Downloading Pelloquin build %1").arg(build);
}

} // namespace

// Marks the update as busy, remembers the package and puts up the splash before anything is
// verified. A refusal further down can then go through UpdateFailed, which takes these same steps
// back.
void SelfUpdate::StartUpdate(const Updater::Package& offered)
{
    LAST_STEP("MainController.StartUpdate");
    busy = true;
    package = offered;
    const QString temp = LocalDB::TempFolder();
    // No folder of this user's own: nothing is downloaded, and the failure says so below.
    packageFile
        = temp.isEmpty() ? QString() : QDir(temp).filePath(Updater::PackageName(offered.build, offered.file));
    // Removes what an earlier attempt left under the same name, so OnUpdateFile cannot take an old
    // file for the new download.
    FSUAE::DeleteTree(packageFile);
    download = std::make_shared<HttpJob>();
    connect(download.get(), &HttpJob::FileReceived, this,
        [this](HttpJob* job, const QString&, int status, const QString&) { OnUpdateFile(job, status); });
    connect(download.get(), &HttpJob::Error, this, &SelfUpdate::OnUpdateFileError);
    host.ShowStatus(QStringLiteral("Downloading the update..."));
    host.StartTips();
    host.CoverWithSplash();
    host.SplashStep(0, Caption(offered.build) + QStringLiteral("..."));
    ticking = true;
    QTimer::singleShot(times.tick, this, &SelfUpdate::UpdateTick);
    if (packageFile.isEmpty()) {
        UpdateFailed(
            QStringLiteral("The download could not start: no folder of your own was found to put it in."));
        return;
    }
    const QString base = Updater::BaseUrl();
    const QString url = Updater::PackageUrl(base, offered.file, offered.md5);
    // The digest must have the 32 hexadecimal digits of an MD5. The size must be at least 1
    // because it serves as the reply limit, as the divisor of the progress and as the length
    // expected in OnUpdateFile.
    if (!Updater::AreaTrusted(base) || url.isEmpty() || !Updater::IsHexDigest(offered.md5, 32)
        || offered.size < 1) {
        UpdateFailed(QStringLiteral("The download could not start: the package cannot be verified."));
        return;
    }
    download->SetReplyLimit(offered.size);
    download->Send("GET", url, packageFile, times.downloadTimeoutSeconds);
}

// Each call starts the timer for the next one, so the chain ends at the first call that finds
// ticking cleared.
void SelfUpdate::UpdateTick()
{
    LAST_STEP("MainController.UpdateTick");
    if (!ticking)
        return;
    const qint64 got = download ? download->Arrived() : 0;
    const QString of = Updater::MegabyteText(double(got)) + QStringLiteral(" of ")
        + Updater::MegabyteText(double(package.size));
    host.ShowStatus(QStringLiteral("Downloading the update: ") + of + QStringLiteral(" MB..."));
    // The download fills the first 85 percent of the bar: 30 of 60 MB gives 0.85 * 0.5 = 0.425.
    // OnUpdateFile goes on at 0.88 and InstallUpdateDone ends at 1.
    if (package.size > 0)
        host.SplashStep(0.85 * double(got) / double(package.size),
            Caption(package.build) + QStringLiteral(": ") + of + QStringLiteral(" MB"));
    QTimer::singleShot(times.tick, this, &SelfUpdate::UpdateTick);
}

void SelfUpdate::OnUpdateFileError(HttpJob* job, const QString& message)
{
    LAST_STEP("MainController.OnUpdateFileError");
    // Errors of a job that was already dropped or replaced are ignored, so one attempt cannot fail
    // twice.
    if (job == download.get())
        UpdateFailed(QStringLiteral("The download stopped: ") + message);
}

void SelfUpdate::OnUpdateFile(HttpJob* job, int status)
{
    LAST_STEP("MainController.OnUpdateFile");
    if (job != download.get())
        return;
    // Stopped first, or the next tick would write the download's progress over the captions of the
    // installation.
    ticking = false;
    download.reset();
    if (status != 200 || !QFileInfo(packageFile).isFile()) {
        UpdateFailed(QStringLiteral("The update could not be downloaded %1.").arg(Net::AnswerNote(status)));
        return;
    }
    // Finds a cut-off download before the update thread is started. The digests are not compared
    // here but handed on with the job.
    if (QFileInfo(packageFile).size() != package.size) {
        UpdateFailed(QStringLiteral("The download is incomplete. Please try again."));
        return;
    }
    host.ShowStatus(QStringLiteral("Checking and installing the update..."));
    host.SplashStep(0.88, QStringLiteral("Checking and installing the update..."));
    // The thread gets its own copy of these values, so it never reads members that this object may
    // change meanwhile.
    Updater::UpdateJob work;
    work.package = packageFile;
    work.tempFolder = QFileInfo(packageFile).path();
    work.build = package.build;
    work.size = package.size;
    work.md5 = package.md5;
    work.sha256 = package.sha256;
    // When RunUpdate returns, the watcher calls InstallUpdateDone with its text as the result.
    thread.setFuture(QtConcurrent::run([work] {
        LAST_STEP("MainController.UpdateRun");
        return Updater::RunUpdate(work);
    }));
}

// Reached from a refused start, a broken download and a failed installation alike. The state is
// cleared before the modal message, because events still arrive while that is open and a new check
// must find busy unset.
void SelfUpdate::UpdateFailed(const QString& message)
{
    LAST_STEP("MainController.UpdateFailed");
    ticking = false;
    download.reset();
    busy = false;
    FSUAE::DeleteTree(packageFile);
    host.HideSplash();
    host.UncoverSplash();
    host.ShowStatus(QStringLiteral("Update failed."));
    const QString page = Updater::DownloadsPage();
    // The prefix has seven characters and is cut off: "PARTLY: disk full" is shown as "disk full".
    // Any other text is followed by "Nothing was changed", so RunUpdate must use the prefix once
    // it has replaced a file.
    if (message.left(7).compare(QLatin1String("PARTLY:"), Qt::CaseInsensitive) == 0)
        host.Tell(QStringLiteral("The update stopped half-way: ") + message.mid(7).trimmed() + kLineEnds
            + QStringLiteral(
                "Some files were already replaced. Please close Pelloquin and FS-UAE, then try Help > "
                "Check for Pelloquin updates again, or download Pelloquin from ")
            + page + QStringLiteral(" (your UserData folder keeps your settings)."));
    else
        host.Tell(message + kLineEnds
            + QStringLiteral("Nothing was changed. You can also download Pelloquin from ") + page
            + QStringLiteral("."));
    // Goes through the timer so that this call, which may come from inside StartUpdate, returns
    // first. Asking directly would nest one attempt inside the other.
    if (mandatory)
        QTimer::singleShot(times.mandatoryAgain, this, &SelfUpdate::MandatoryAgain);
}

void SelfUpdate::InstallUpdateDone()
{
    LAST_STEP("MainController.InstallUpdateDone");
    // An empty text means success; otherwise it is the reason, perhaps with the "PARTLY:" prefix.
    const QString failed = thread.result();
    if (!failed.isEmpty()) {
        UpdateFailed(failed);
        return;
    }
    busy = false;
    // DecideUpdate hands these two back to Decide as the installed build and its digest.
    Prefs::Write(QStringLiteral("installed_build"), QString::number(package.build));
    Prefs::Write(QStringLiteral("installed_md5"), package.md5.toLower());
    host.SplashStep(1, QStringLiteral("Build %1 is installed.").arg(package.build));
    host.ShowStatus(QStringLiteral("Build %1 installed: restarting Pelloquin...").arg(package.build));
    host.SplashStep(1, QStringLiteral("Build %1 is installed. Restarting Pelloquin...").arg(package.build));
    // The delay returns to the event loop, so the last caption can be painted before the restart.
    QTimer::singleShot(times.restartNow, this, &SelfUpdate::RestartNow);
}

void SelfUpdate::RestartNow()
{
    LAST_STEP("MainController.RestartNow");
    // The rest is for the case that Restart returns with this copy still running: the splash is
    // taken away and the person is asked to open the program again. Under a mandatory update the
    // old copy may not be used further, so it quits.
    host.Restart();
    host.ShowStatus(
        QStringLiteral("Update installed: close and open Pelloquin to use build %1.").arg(package.build));
    host.HideSplash();
    host.UncoverSplash();
    if (mandatory) {
        host.Tell(QStringLiteral("Build %1 is installed. Please open Pelloquin again.").arg(package.build));
        host.Quit();
    }
}
