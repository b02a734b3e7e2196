#pragma once

// "Map controller buttons": lists the connected controllers through FS-UAE's device helper, watches
// the chosen one's buttons, hats and axes live through a second run of the helper, asks for FS-UAE's
// 25 standard buttons in turn (or takes a click on the pad picture) and writes the mapping files
// FS-UAE reads from its `Controllers` folder. The window starts the helpers as its own children and
// ends only those. Make a new window for each opening.

#include "fsuae/DeviceHelper.h"
#include "fsuae/HelperState.h"
#include "input/padmap/MapSession.h"
#include "windows/PadMapWindow.h"

#include <QDialog>
#include <QList>

class PadPicture;
class QComboBox;
class QLabel;
class QProcess;
class QPushButton;
class QTimer;
class QTreeWidget;

// How long the window waits; tests shorten them.
struct PadMapTiming {
    int watchdogMs = 1000; // the watchdog's period
    double silenceUs = 2'500'000; // a stream silent this long is started again
    int endWaitMs = 500; // a helper asked to end is ended at once after this
};

class PadMapDialog : public QDialog {
    Q_OBJECT
public:
    PadMapDialog(QWidget* parent, const QString& controllersFolder, const PadMapWindow::TestGame& testGame);
    ~PadMapDialog() override;

    // The signed-in Twitch login, for the author of the saved files; empty when signed out.
    QString TwitchLogin;

    // Shows the window on the pad (may be "") until it closes; true when the mapping files were
    // written at least once.
    bool Run(const QString& pad);

    static void SetTiming(const PadMapTiming& timing);
    static PadMapTiming Timing();

protected:
    void done(int result) override;

private:
    // Controls and texts.
    void BuildControls();
    QLabel* NewLabel(const QString& text, int left, int top, int width);
    QPushButton* NewButton(const QString& caption, int left, int top, int width);
    void FirstFill();
    PadMap::MapSession& Session();
    void UpdateAll();
    void Show();
    void ShowPrompt();
    void ShowNote();
    QString FactsLine(const FSUAE::PadFacts& pad) const;
    int PadStyle() const;
    int PadRow() const;

    // The controller list.
    void StartList();
    void OnListData(QProcess* shell);
    void OnListDone(QProcess* shell);
    void OnRefresh();
    void OnPadPicked();
    void StartPad();
    void StopShells();

    // The state stream.
    void StartStateShell(int index);
    void StopState();
    void EndProcess(QProcess* process);
    void OnStateData(QProcess* shell);
    void OnStateDone(QProcess* shell);
    void OnStateFailed(QProcess* shell);
    void HandleStateLine(const QString& line);
    void OnWatchdog();
    void Log(const QString& entry);
    // Writes the log gathered since the last write; a failed write is told while the window shows.
    void WriteLog();

    // Steps, style and key.
    void OnStylePicked();
    void OnKeyPicked();
    void OnListMouseDown(const QPoint& at);
    void OnPicClicked(const QPoint& at);
    QString ButtonTwoKey() const;

    // Files.
    bool LoadExisting(int pad);
    bool WriteMapping(bool requireMapping);
    bool MayReplace(const QString& path, const QString& guid);
    // "Could not save <file name>: <reason>".
    static QString CouldNotSave(const QString& file, const QString& reason);
    QString Author() const;
    void OnSave();
    void OnTestPressed();

    QString Folder;
    QString Preferred;
    PadMapWindow::TestGame TestGame;
    PadMap::MapSession State;

    QComboBox* PadPop = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* PromptLabel = nullptr;
    QLabel* NoteLabel = nullptr;
    PadPicture* Pic = nullptr;
    QTreeWidget* MapList = nullptr;
    QPushButton* SkipButton = nullptr;
    QPushButton* MapButton = nullptr;
    QComboBox* StylePop = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* ClearOneButton = nullptr;
    QComboBox* KeyPop = nullptr;
    QLabel* KeyLabel = nullptr;
    QLabel* KeyNote = nullptr;

    QProcess* ListShell = nullptr;
    QByteArray ListOut;
    QProcess* StateShell = nullptr;
    FSUAE::LineCutter StateBuf;
    QList<QProcess*> OwnHelpers; // the stream helpers started and not yet ended
    double LastDataAt = 0;
    QStringList LogLines;
    QTimer* Watchdog = nullptr;
    int Restarts = 0;
    bool RestartDue = false; // an ended stream starts again at the next tick

    QList<FSUAE::PadFacts> Listed; // the controllers of the last listing, in menu order
    PadMap::PadRecord Record;

    bool KeyBusy = false;
    bool Saved = false;
    bool Busy = false;
};
