// The update check, the decision and its dialogs, the mandatory update and the beta builds option.

#include "mainwindow/updates/SelfUpdate.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/updates/UpdateHost.h"
#include "update/Install.h"
#include "update/UpdateAddress.h"
#include "update/UpdateDecision.h"

#include <QDateTime>

SelfUpdate::Times SelfUpdate::times;

SelfUpdate::SelfUpdate(UpdateHost& host, QObject* parent)
    : QObject(parent)
    , host(host)
{
    // The watcher sends finished through this object's event loop, so InstallUpdateDone runs on
    // the user-interface thread although the work ran on another.
    connect(&thread, &QFutureWatcher<QString>::finished, this, &SelfUpdate::InstallUpdateDone);
}

SelfUpdate::~SelfUpdate()
{
    // Blocks until a running installation has returned, so the object is not destroyed while files
    // are being replaced. With no update started it returns at once.
    thread.waitForFinished();
}

bool SelfUpdate::WantsBeta() const
{
    // While the setting was never written, the running build decides: a beta build keeps asking
    // for betas, a stable one does not. A stored "0" on a beta build therefore means the way back
    // to the stable version.
    const QString fallback = Updater::IsBetaBuild() ? QStringLiteral("1") : QStringLiteral("0");
    return Prefs::Read(QStringLiteral("dev_updates"), fallback) == QLatin1String("1");
}

void SelfUpdate::AutoUpdateCheck()
{
    LAST_STEP("MainController.AutoUpdateCheck");
    CheckForUpdates(false);
}

// Starts a check, which runs in steps: the stable channel is asked here, OnUpdateInfo then asks
// the beta channel when it is wanted, and DecideUpdate ends it. One check runs at a time, and a
// request made during another is dropped without changing what that one was started as.
void SelfUpdate::CheckForUpdates(bool byHand)
{
    LAST_STEP("MainController.CheckForUpdates");
    if (busy) {
        if (byHand)
            host.Tell(QStringLiteral("An update is already being downloaded."));
        return;
    }
    if (Checking())
        return;
    manual = byHand;
    // An empty value means that the channel gave no usable answer, so both start empty.
    stable.reset();
    beta.reset();
    const QString base = Updater::BaseUrl();
    if (!Updater::AreaTrusted(base)) {
        if (manual)
            host.Tell(QStringLiteral("Could not reach ") + Updater::SiteName()
                + QStringLiteral(": its download area is not a secure (https) address."));
        return;
    }
    if (manual)
        host.ShowStatus(QStringLiteral("Looking for a new Pelloquin version..."));
    ask = SendInfo(Updater::InfoUrl(base, false), &SelfUpdate::OnUpdateInfo, &SelfUpdate::OnUpdateInfoError);
}

// Joins the job's two signals to the member functions given and leaves out the address and the
// error text, which they do not take. The caller keeps the returned pointer in ask or askBeta, and
// the handlers compare the sender with it.
std::shared_ptr<HttpJob> SelfUpdate::SendInfo(const QString& url,
    void (SelfUpdate::*content)(HttpJob*, int, const QByteArray&), void (SelfUpdate::*error)(HttpJob*))
{
    auto job = std::make_shared<HttpJob>();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this, content](HttpJob* from, const QString&, int status, const QByteArray& body) {
            (this->*content)(from, status, body);
        });
    connect(job.get(), &HttpJob::Error, this,
        [this, error](HttpJob* from, const QString&) { (this->*error)(from); });
    // The limit is 1,048,576 bytes.
    job->SetReplyLimit(1 << 20);
    job->Send("GET", url, times.infoTimeoutSeconds);
    return job;
}

void SelfUpdate::OnUpdateInfo(HttpJob* job, int status, const QByteArray& content)
{
    LAST_STEP("MainController.OnUpdateInfo");
    // An answer from a job that is no longer the current one is ignored.
    if (job != ask.get())
        return;
    // Cleared before anything else happens, because Checking() reads it and DecideUpdate can stay
    // in a modal dialog for a long time.
    ask.reset();
    // Written for whatever status the server answered, a 404 included, but not when the request
    // itself failed.
    Prefs::Write(QStringLiteral("update_last"), QString::number(QDateTime::currentSecsSinceEpoch()));
    if (status == 200)
        stable = Updater::ReadUpdateInfo(content, QString());
    // The beta channel is asked after the stable answer has been stored, so DecideUpdate finds
    // both without having to wait for either.
    if (WantsBeta())
        askBeta = SendInfo(Updater::InfoUrl(Updater::BaseUrl(), true), &SelfUpdate::OnBetaInfo,
            &SelfUpdate::OnBetaInfoError);
    else
        DecideUpdate();
}

// Without the stable answer the check ends here: the beta channel is not asked and nothing is
// decided. A check that was not started by hand ends silently.
void SelfUpdate::OnUpdateInfoError(HttpJob* job)
{
    LAST_STEP("MainController.OnUpdateInfoError");
    if (job != ask.get())
        return;
    ask.reset();
    if (!manual)
        return;
    host.ShowStatus(QString());
    host.Tell(
        QStringLiteral("Could not reach ") + Updater::SiteName() + QStringLiteral(" to look for updates."));
}

void SelfUpdate::OnBetaInfo(HttpJob* job, int status, const QByteArray& content)
{
    LAST_STEP("MainController.OnBetaInfo");
    if (job != askBeta.get())
        return;
    askBeta.reset();
    if (status == 200)
        beta = Updater::ReadUpdateInfo(content, QStringLiteral("_beta/"));
    DecideUpdate();
}

// Unlike a failure of the stable channel, this one does not end the check; the decision is made
// from the stable answer alone.
void SelfUpdate::OnBetaInfoError(HttpJob* job)
{
    LAST_STEP("MainController.OnBetaInfoError");
    if (job != askBeta.get())
        return;
    askBeta.reset();
    DecideUpdate();
}

void SelfUpdate::DecideUpdate()
{
    LAST_STEP("MainController.DecideUpdate");
    Updater::DecisionInputs in;
    // The answers are moved out and the members left empty, so no later decision can use them
    // again.
    in.stable = std::exchange(stable, std::nullopt);
    in.beta = std::exchange(beta, std::nullopt);
    in.manual = manual;
    in.betaBuild = Updater::IsBetaBuild();
    in.wantsBeta = WantsBeta();
    in.build = Updater::BuildNumber();
    in.updateCheck = Prefs::Read(QStringLiteral("update_check"), QStringLiteral("1"));
    in.updateSkip = Prefs::Read(QStringLiteral("update_skip"), QString());
    in.installedBuild = Prefs::Read(QStringLiteral("installed_build"), QString());
    in.installedMD5 = Prefs::Read(QStringLiteral("installed_md5"), QString());
    in.notSelfUpdating = Updater::NotSelfUpdating(FSUAE::Home());
    in.siteName = Updater::SiteName();
    in.downloadsPage = Updater::DownloadsPage();
    const Updater::Decision decision = Updater::Decide(in);
    // Set here and not cleared again, so a later decision without a minimum build does not lift
    // it. UpdateFailed and RestartNow act on it.
    if (decision.mandatory)
        mandatory = true;
    // Stored before a dialog is shown or the program quits, so the values are kept however the
    // person answers.
    if (decision.installed) {
        Prefs::Write(QStringLiteral("installed_build"), decision.installed->first);
        Prefs::Write(QStringLiteral("installed_md5"), decision.installed->second);
    }
    using Kind = Updater::Decision::Kind;
    switch (decision.kind) {
    case Kind::Nothing:
        return;
    case Kind::Tell:
        host.ShowStatus(QString());
        host.Tell(decision.text);
        return;
    case Kind::TellAndQuit:
        host.Tell(decision.text);
        host.Quit();
        return;
    // This case and the offer below dereference the package, so Decide must fill it for both
    // kinds.
    case Kind::Mandatory:
        ShowMandatoryUpdate(*decision.package, decision.packageBeta, decision.notes, decision.minMessage);
        return;
    case Kind::Offer:
        break;
    }
    switch (host.Ask(decision.dialog)) {
    case UpdateHost::Answer::Action:
        StartUpdate(*decision.package);
        break;
    // The key comes back as updateSkip in the next decision, which is how a skipped build is
    // recognised.
    case UpdateHost::Answer::Alternate:
        Prefs::Write(QStringLiteral("update_skip"), decision.skipKey);
        host.ShowStatus(
            QStringLiteral("Build %1 skipped. Help > Check for Pelloquin updates still offers it.")
                .arg(decision.package->build));
        break;
    case UpdateHost::Answer::Cancel:
        host.ShowStatus(QString());
        break;
    }
}

void SelfUpdate::ShowMandatoryUpdate(
    const Updater::Package& offered, bool betaPackage, const QString& notes, const QString& message)
{
    LAST_STEP("MainController.ShowMandatoryUpdate");
    const auto dialog
        = Updater::MandatoryDialog(offered, betaPackage, notes, message, Updater::BuildNumber());
    if (host.Ask(dialog) == UpdateHost::Answer::Action)
        StartUpdate(offered);
    else
        host.Quit();
}

// Called by the timer in UpdateFailed. It offers the package that StartUpdate remembered, so
// failing and asking again repeat until an update succeeds or the person refuses and the program
// ends.
void SelfUpdate::MandatoryAgain()
{
    LAST_STEP("MainController.MandatoryAgain");
    if (host.Ask(Updater::MandatoryAgainDialog(package.build, Updater::DownloadsPage()))
        == UpdateHost::Answer::Action)
        StartUpdate(package);
    else
        host.Quit();
}

// Expects the new option to be stored already, since WantsBeta reads the setting. Turning betas on
// in a stable build needs a confirmation first; turning them off in a beta build goes straight to
// the check.
void SelfUpdate::BetaOptionChanged()
{
    LAST_STEP("MainController.BetaOptionChanged");
    if (WantsBeta() && !Updater::IsBetaBuild()) {
        Updater::UpdateDialog confirm;
        confirm.title = QStringLiteral("Beta builds");
        confirm.message = QStringLiteral("Get development (beta) builds of Pelloquin?");
        confirm.explanation
            = QStringLiteral("Beta builds have the newest changes before everyone else and can also "
                             "use the development servers. They can be less stable.\n\nTurn this "
                             "off again any time to go back to the stable version.");
        confirm.action = QStringLiteral("Get beta builds");
        confirm.cancel = QStringLiteral("Cancel");
        if (host.Ask(confirm) != UpdateHost::Answer::Action) {
            // The refused choice is taken back in the setting and in the box. The box must change
            // without counting as a change, or this method would be called again.
            Prefs::Write(QStringLiteral("dev_updates"), QStringLiteral("0"));
            host.UntickBetaBox();
            return;
        }
    }
    // A stable build with the option off has nothing to switch to, so no check is made.
    if (WantsBeta() || Updater::IsBetaBuild())
        CheckForUpdates(true);
}
