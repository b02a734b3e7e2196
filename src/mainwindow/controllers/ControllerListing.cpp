// The background listing of pads and mice through FS-UAE's device helper.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "fsuae/DeviceHelper.h"
#include "fsuae/Folders.h"
#include "mainwindow/controllers/PadHost.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"

#include <QComboBox>
#include <QProcess>

// Runs the device helper in the background, gathers its output and refills the controller menu
// when the pad names change. RecheckControllers starts a run; ListingOutput collects, then
// ListingEnded or ListingFailed closes it. The listing pointer doubles as the mark of a run under
// way, so both endings must release it or no later recheck would start.
double (*PadInput::Clock)() = &Platform::MicrosecondClock;

void PadInput::RecheckControllers()
{
    LAST_STEP("MainController.RecheckControllers");
    if (listing || !ui.ControllerMenu)
        return;
    if (host.EmuBusy()) {
        checkLater = true;
        return;
    }
    const double now = Clock();
    if (checkedAt > 0 && now - checkedAt < times.recheckGapUs)
        return;
    checkedAt = now;
    UpdateMapWarning();
    const QString helper = FSUAE::DeviceHelper();
    if (helper.isEmpty())
        return;
    listingOutput.clear();
    listing = std::make_unique<QProcess>();
    FSUAE::HelperLine(helper, {QStringLiteral("--list"), QStringLiteral("--multiple-mice")})
        .ApplyTo(*listing);
    listing->setStandardErrorFile(QProcess::nullDevice());
    connect(listing.get(), &QProcess::readyReadStandardOutput, this, &PadInput::ListingOutput);
    connect(listing.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        ListingEnded(status == QProcess::NormalExit && code == 0);
    });
    // Qt sends no finished signal for a process that failed to start; a crash does send one and
    // reaches ListingEnded as not ok.
    connect(listing.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ListingFailed();
    });
    // Started before the process, so that a failure reported from within start finds the timer
    // running and stops it.
    listingLimit.start(times.listingLimitMs);
    listing->start(QIODevice::ReadOnly);
}

void PadInput::GameEnded()
{
    if (!checkLater)
        return;
    checkLater = false;
    QTimer::singleShot(times.afterGameMs, this, &PadInput::RecheckControllers);
}

void PadInput::ListingOutput()
{
    LAST_STEP("MainController.OnControllerData");
    if (listing)
        listingOutput += listing->readAllStandardOutput();
}

void PadInput::ListingEnded(bool ok)
{
    LAST_STEP("MainController.OnControllersListed");
    if (!ok) {
        ListingFailed();
        return;
    }
    listingOutput += listing->readAllStandardOutput();
    listingLimit.stop();
    // Released and deleted later, since this runs inside the process's own finished signal.
    listing.release()->deleteLater();
    const QString output = QString::fromUtf8(listingOutput);
    // Stored before the refill, because AddMouseRows reads the mice from this saved output.
    FSUAE::SetLastHelperOutput(output);
    const QStringList names = FSUAE::ControllerNames(output);
    // The separator keeps the borders between names: without it "ab", "c" and "a", "bc" would both
    // join to "abc" and count as unchanged.
    const QChar between(1);
    if (names.join(between).compare(joys.join(between), Qt::CaseInsensitive) != 0) {
        FillControllersFrom(names);
        shell.ShowStatus(QStringLiteral("Controllers updated."));
    } else {
        UpdateMapWarning();
    }
}

// A listing that could not start, crashed, ended with an error or took too long keeps the menu as it is.
void PadInput::ListingFailed()
{
    if (!listing)
        return;
    listingLimit.stop();
    QProcess* failed = listing.release();
    // Cut off first: the wait below can emit finished, and ListingEnded would then read the
    // listing pointer just released.
    failed->disconnect(this);
    failed->kill();
    failed->waitForFinished(1000);
    failed->deleteLater();
    shell.ShowStatus(QStringLiteral("Controllers could not be listed."));
}
