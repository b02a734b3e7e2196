#pragma once

// The saved states of network games: the folders and files of FS-UAE's "Save States", the "Start
// from" menu and the saved disk changes, a save made alone put into the online slot, the transfer of
// a state onto this computer with its question and backups, the host's upload, the joiner's and
// shared states fetched before FS-UAE starts, and a backup of every online slot then. Every step of a
// state's way goes to the states log.
//
// User-interface thread only. A download does not block it: the window goes on drawing itself while
// the transfer waits for the download's end, at most `times.downloadMs`, or for the window system's
// close of the main window, which cancels the transfer and closes the window; uploads block it (the
// status line is repainted first). Outside data is hostile: a state is at most `times.mostState` bytes,
// is read against the game's own media before anything is compared or written (FSUAE::CheckNetworkState)
// and only its rewritten form goes into the slot, is written only into the game's own folder and always
// whole (the old file stays whole when a write fails), a name a server gives that could step out of its
// folder is never asked for, and backups never overwrite one another.

#include "catalogue/CatGame.h"
#include "fsuae/StateCheck.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/states/StateFiles.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class StateDownload;
class StatesHost;
struct PageControls;

class SavedStates : public QObject {
    Q_OBJECT
public:
    // The largest state, the longest wait for a state from all its addresses together, and the clock
    // and the source of four random bytes of the upload name (the local time and the system's
    // cryptographic source when empty); tests replace them.
    struct Times {
        qint64 mostState = StateFiles::kMostState;
        int downloadMs = 30'000;
        std::function<QDateTime()> now;
        std::function<quint32()> random;
    };
    static Times times;

    // The outcome of a transfer: Unsaved when the state came but could not be written here (a full
    // disk), Refused when it came but the game's media refuse it; the state already here left whole.
    enum Outcome { Ready = 0, Failed = 1, Cancelled = 2, Unsaved = 3, Refused = 4 };

    // What hosting sends: the slot (0 or less: the beginning) and the fields the creation request gains.
    struct HostState {
        qint64 slot = 0;
        QString fields;
    };

    SavedStates(PageControls& ui, StatesHost& host);

    // The "Start from" menu and the saved disk changes.
    void FillStates();
    void OnStateChanged();
    qint64 SelectedState() const;
    QStringList DiskChangeFiles(const CatGamePtr& game) const;
    void DeleteDiskChanges(const CatGamePtr& game);

    // Folders and files of the current page (network play off the Play page); none without a folder.
    QString StateFolder(const QString& base) const;
    QString AloneStateFile(const QString& base, qint64 slot) const;
    QString StateFileToWrite(const QString& base, qint64 slot) const;
    QString StateFile(const QString& base, qint64 slot) const;
    // Puts the save made alone into the online slot of the same number; false to stop.
    bool UseAloneState(const QString& base, qint64 slot);

    // Brings a state from the first address that gives one into the file, rewritten for the game's
    // media; a state the media refuse is said, naming where it came `from` (the host, the service), and
    // goes nowhere (Refused), the file left as it was.
    Outcome ReceiveStateFrom(const QStringList& addresses, const QString& file, qint64 slot,
        const QString& starter, bool joining, const FSUAE::StateMedia& media, const QString& from);
    // One address of the maker's service; false only when cancelled. A state that could not be written
    // here is told.
    bool ReceiveState(const QString& address, const QString& file, qint64 slot, const QString& starter,
        const FSUAE::StateMedia& media);
    // The maker's saved-state service.
    static QString StatesUrl();

    // Hosting: sends the chosen state to the service and to the game server, as the joiners' check
    // would write it for the game's media here (FSUAE::ShareableState); false to stop. The game's
    // configuration, read against as a server's (FSUAE::ServerSettings), is fetched only for a state.
    bool SendHostState(qint64 choice, const QString& base, const QString& serverBase,
        const QString& serverName, const std::function<QString()>& gameConfig, HostState& sent);
    // Hosting: the state in `content` made shareable; false (said) when it cannot be.
    bool Shareable(qint64 slot, const QString& gameConfig, QByteArray& content);
    // Hosting: what the host is told where the players who join will not load the saved state it
    // starts from, as UAE's boot ROM is mapped for the game; said at once when such a state is picked.
    static QString NotLoadedByJoiners();
    // Hosting: the log line of the creation, and false (with the messages) when the server did not
    // take the state; both from the reply's settings as FS-UAE is given them (FSUAE::ServerSettings).
    bool CreatedWithState(const HostState& sent, int status, const QString& reply, const QString& serverName);

    // Joining: the host's state, then the shared states the configuration names; false to stop. The
    // configuration is the settings FS-UAE is given (FSUAE::ServerSettings): the states are read
    // against its media. Where FS-UAE maps UAE's boot ROM for the start (FSUAE::BootRomMapped of the
    // whole configuration it is given), every state is refused and said. A join that goes on without
    // the host's state starts the game from its beginning: `config` loses its "load_state" lines.
    bool FetchSessionState(const NetSession& session, QString& config, bool bootRomMapped);
    bool FetchServerStates(const QString& game, const QString& config, bool bootRomMapped);
    // Hosting and joining, last before FS-UAE starts on the configuration of that name: every slot of
    // the folder FS-UAE keeps the start's states in (the game's online folder, or where UAE's boot ROM
    // is mapped FSUAE::BootRomStateFolderName, the online folder's slots then set aside and logged) is
    // backed up unless one of its backups holds the same bytes (StateFiles::BackUpSlots), so that a slot
    // the netplay server has FS-UAE overwrite can be had back; each backup made or failed goes to the
    // log. False when a slot could not be backed up (said, with the slot and why) or the window was
    // closed meanwhile; the window stays drawn.
    bool BackUpOnlineSlots(const QString& name, bool bootRomMapped);

    // The streamer client joins by itself: nothing is asked, and a failed download joins without it.
    void SetUnattendedJoin(bool on) { unattended = on; }
    bool UnattendedJoin() const { return unattended; }

private:
    bool Online() const;
    void Status(const QString& text, bool repaint = false);
    void SelectBeginning();
    Outcome Write(const QString& file, const QByteArray& data, qint64 slot);
    // The downloaded state rewritten for the game's media; empty, said and logged, when they refuse it
    // (why in `refusal`).
    QByteArray Rewritten(
        const StateDownload& download, qint64 slot, const FSUAE::StateMedia& media, const QString& from);
    bool UnsafeOff(const QString& config) const;

    PageControls& ui;
    StatesHost& host;
    QString menuGame;
    QString refusal; // why the last state from the network was refused
    qint64 picked = 0; // the menu's last state row, whose folder the folder row opens
    bool unattended = false;
};
