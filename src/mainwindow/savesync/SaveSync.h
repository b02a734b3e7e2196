#pragma once

// Score and save files and lobby player files as the main window runs them: the transfers that the
// window waits for, with their progress in the window's bar and status line. The run road calls:
// - FetchPlayerFile at a lobby launch, before the network game is hosted or joined;
// - WritePlayerFile for a network start, after the clean-up and before the configuration is written;
// - ScoreEntriesFor and DownloadScoreFiles before the configuration is written (only with entries);
// - UploadScoreFiles after the game, once FS-UAE has finished with its files.

#include "fsuae/PlayerFiles.h"
#include "fsuae/ScoreDownload.h"
#include "fsuae/ScoreUpload.h"
#include "fsuae/SyncProgress.h"

#include <QPointer>
#include <QProgressBar>

#include <functional>

class Catalog;
class CatGame;
class WindowShell;

// The window's progress bar (maximum 100) and status line; nothing is shown before the bar exists.
class WindowSyncProgress : public FSUAE::SyncProgress {
public:
    WindowSyncProgress(const QPointer<QProgressBar>& bar, WindowShell& shell);
    void Show(const QString& text, int done, int total) override;
    void Hide() override;
    void Status(const QString& text) override;

private:
    const QPointer<QProgressBar>& bar;
    WindowShell& shell;
};

class SaveSync {
public:
    // `catalog` gives the loaded catalogue (null before it is loaded).
    SaveSync(FSUAE::SyncProgress& progress, std::function<const Catalog*()> catalog);

    // Where the configuration text of a catalogue game comes from (cached or fetched); without it a
    // game name whose text at hand declares nothing has no entries.
    void SetConfigTextSource(std::function<QString(const CatGame&)> source);

    QStringList ScoreEntriesFor(const QString& name, const QString& text) const;

    // Before a start of the game with its configuration text: `network` when the game starts for network
    // play; the files go into the save folder FS-UAE uses for it (FSUAE::StartSaveFolder). The window takes
    // no input while it runs but Esc, which cancels it.
    FSUAE::DownloadOutcome DownloadScoreFiles(
        const QString& name, const QStringList& entries, const QString& config, bool network);

    // After a game, on the streamer client only (setting `streamer_client` "1"); `ticket` is the
    // maker's service's ticket, empty when not signed in.
    FSUAE::UploadOutcome UploadScoreFiles(
        const QString& game, const QString& configText, bool network, const QByteArray& ticket);

    // Lobby player files: the status of the request (-1 when none was made), and the files written.
    int FetchPlayerFile(const FSUAE::PlayerFiles::Request& request);
    int WritePlayerFile(const QString& game);
    bool PlayerFilesWaiting() const { return playerFiles.Waiting(); }

private:
    FSUAE::SyncProgress& progress;
    std::function<const Catalog*()> catalog;
    std::function<QString(const CatGame&)> configText;
    FSUAE::PlayerFiles playerFiles;
};
