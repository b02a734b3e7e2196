/*
 * Carries out the window's transfers of score files and lobby player files, and shows their
 * progress. Download and upload both get their folder from FSUAE::StartSaveFolder, so they meet in
 * the same place only if name, configuration and network flag are the same for both. Outcomes go
 * back to the caller as they come.
 */
#include "mainwindow/savesync/SaveSync.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/ScoreSync.h"
#include "mainwindow/savesync/InputGate.h"
#include "mainwindow/savesync/ScoreEntries.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLabel>

// Refers to the caller's own QPointer: a bar made later is seen here and a deleted one reads as
// null. That QPointer must outlive this object.
WindowSyncProgress::WindowSyncProgress(const QPointer<QProgressBar>& bar, WindowShell& shell)
    : bar(bar)
    , shell(shell)
{
}

void WindowSyncProgress::Show(const QString& text, int done, int total)
{
    LAST_STEP("MainController.ShowProgress");
    // Without a bar the text is not shown either, unlike in Status.
    if (!bar)
        return;
    bar->setValue(FSUAE::ProgressPercent(done, total));
    if (bar->isHidden())
        bar->show();
    shell.ShowStatus(text);
    // The caller blocks on a request next: the text and the bar must be on screen first.
    bar->repaint();
    if (QLabel* label = shell.StatusLabel())
        label->repaint();
}

void WindowSyncProgress::Hide()
{
    LAST_STEP("MainController.HideProgress");
    if (bar && !bar->isHidden())
        bar->hide();
}

void WindowSyncProgress::Status(const QString& text)
{
    shell.ShowStatus(text);
}

namespace {

// The download's steps with the key that cancels it.
class EscHint : public FSUAE::SyncProgress {
public:
    // Keeps a reference, so the wrapped progress must outlive the hint.
    explicit EscHint(FSUAE::SyncProgress& shown)
        : shown(shown)
    {
    }
    void Show(const QString& text, int done, int total) override
    {
        shown.Show(text + QStringLiteral(" (Esc cancels)"), done, total);
    }
    void Hide() override { shown.Hide(); }
    void Status(const QString& text) override { shown.Status(text); }

private:
    FSUAE::SyncProgress& shown;
};

} // namespace

SaveSync::SaveSync(FSUAE::SyncProgress& progress, std::function<const Catalog*()> catalog)
    : progress(progress)
    , catalog(std::move(catalog))
{
}

void SaveSync::SetConfigTextSource(std::function<QString(const CatGame&)> source)
{
    configText = std::move(source);
}

QStringList SaveSync::ScoreEntriesFor(const QString& name, const QString& text) const
{
    LAST_STEP("MainController.ScoreEntriesFor");
    // The leading `::` picks the free function; without it the name would find this method. The
    // catalogue is asked for at each call, as it may have been loaded since the last one.
    return ::ScoreEntriesFor(name, text, catalog ? catalog() : nullptr, configText);
}

FSUAE::DownloadOutcome SaveSync::DownloadScoreFiles(
    const QString& name, const QStringList& entries, const QString& config, bool network)
{
    LAST_STEP("MainController.DownloadScoreFiles");
    // Must be declared before the gate, which refers to it and so has to be destroyed first. Esc
    // sets it through the gate, and the download is given the same object. Leaving the method
    // gives the window its input back.
    FSUAE::SyncStop stop;
    const InputGate gate(stop);
    EscHint shown(progress);
    return FSUAE::DownloadScoreFiles(
        name, entries, FSUAE::StartSaveFolder(name, config, network), shown, &stop);
}

FSUAE::UploadOutcome SaveSync::UploadScoreFiles(
    const QString& game, const QString& configText, bool network, const QByteArray& ticket)
{
    LAST_STEP("MainController.UploadScoreFiles");
    // A missing setting counts as off: an empty outcome is returned before entries are looked up.
    if (Prefs::Read(QStringLiteral("streamer_client"), QString()) != QLatin1String("1"))
        return {};
    const QStringList entries = ScoreEntriesFor(game, configText);
    // The progress is passed without the Esc hint, since there is no gate here. `configText` is
    // the parameter, which hides the member of that name.
    return FSUAE::UploadScoreFiles(
        game, entries, FSUAE::StartSaveFolder(game, configText, network), ticket, progress);
}

int SaveSync::FetchPlayerFile(const FSUAE::PlayerFiles::Request& request)
{
    LAST_STEP("MainController.FetchPlayerFile");
    return playerFiles.Fetch(request);
}

int SaveSync::WritePlayerFile(const QString& game)
{
    LAST_STEP("MainController.WritePlayerFile");
    return playerFiles.Write(game);
}
