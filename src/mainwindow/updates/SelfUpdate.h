#pragma once

// The self-updater in the window: the update check (automatic after start, from the Help menu, after
// the beta option changed), the decision and its dialogs, the mandatory update and its retries, the
// download under the splash with its progress, the update thread, and the restart. User-interface
// thread only; the package is checked, unpacked and installed on the update thread (Updater::RunUpdate),
// which touches none of this object's state. Every failure ends in UpdateFailed.

#include "update/UpdateInfo.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class HttpJob;
class UpdateHost;

class SelfUpdate : public QObject {
    Q_OBJECT
public:
    // Delays and time-outs; tests shorten them.
    struct Times {
        int infoTimeoutSeconds = 20;
        int downloadTimeoutSeconds = 3'600;
        int tick = 1'000;
        int restartNow = 600;
        int mandatoryAgain = 100;
    };
    static Times times;

    explicit SelfUpdate(UpdateHost& host, QObject* parent = nullptr);
    ~SelfUpdate() override;

    // An update is being downloaded or installed.
    bool UpdateBusy() const { return busy; }
    // A check is asking the download area.
    bool Checking() const { return ask || askBeta; }
    // A minimum build above this one is in force: the program is not used below it.
    bool UpdateMandatory() const { return mandatory; }
    // The downloaded package's path (set when a download starts).
    QString PackageFile() const { return packageFile; }

    void AutoUpdateCheck();
    void CheckForUpdates(bool manual);
    void BetaOptionChanged();
    void StartUpdate(const Updater::Package& package);

private:
    bool WantsBeta() const;
    // Asks for one channel's update information; the answer goes to the handlers.
    std::shared_ptr<HttpJob> SendInfo(const QString& url,
        void (SelfUpdate::*content)(HttpJob*, int, const QByteArray&), void (SelfUpdate::*error)(HttpJob*));
    void OnUpdateInfo(HttpJob* job, int status, const QByteArray& content);
    void OnUpdateInfoError(HttpJob* job);
    void OnBetaInfo(HttpJob* job, int status, const QByteArray& content);
    void OnBetaInfoError(HttpJob* job);
    void DecideUpdate();
    void ShowMandatoryUpdate(
        const Updater::Package& package, bool beta, const QString& notes, const QString& message);
    void MandatoryAgain();
    void UpdateTick();
    void OnUpdateFile(HttpJob* job, int status);
    void OnUpdateFileError(HttpJob* job, const QString& message);
    void UpdateFailed(const QString& message);
    void InstallUpdateDone();
    void RestartNow();

    UpdateHost& host;
    std::shared_ptr<HttpJob> ask;
    std::shared_ptr<HttpJob> askBeta;
    std::shared_ptr<HttpJob> download;
    std::optional<Updater::UpdateInfo> stable;
    std::optional<Updater::UpdateInfo> beta;
    bool manual = false;
    bool busy = false;
    bool ticking = false;
    bool mandatory = false;
    Updater::Package package; // of the last attempt, for the retry of a mandatory update
    QString packageFile;
    QFutureWatcher<QString> thread;
};
