#pragma once

// "My own settings": the modal window in which the person keeps FS-UAE settings of their own for
// every game (an empty base name) or for one game, used alone, online or both, on four pages:
// common settings and the controller buttons (both in the common file), settings for playing alone
// and for playing online (a file each). Files, pages and the button model are the widget-free
// `GameSettings` library's; this class shows them and keeps what the person changes until it is
// saved. Before it writes a file it checks that nobody changed the file since the window read or
// wrote it. Make a new window for each opening; user-interface thread only.

#include "fsuae/GameSettingsButtons.h"
#include "fsuae/GameSettingsFiles.h"
#include "fsuae/GameSettingsPages.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

class AmigaCheck;
class GameSettingsDesk;
class HttpJob;
class PadCanvas;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class GameSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit GameSettingsWindow(QWidget* parent = nullptr, std::shared_ptr<GameSettingsDesk> desk = {});
    ~GameSettingsWindow() override;

    // Opens the window modally over the parent and returns when it has closed. The source is where
    // the game's own configuration comes from: "file:" and a path, or a web address; may be empty.
    void Edit(QWidget* parent, const QString& baseName, const QString& shownName, const QString& source);
    // Everything `Edit` does before the window is shown.
    void Start(const QString& baseName, const QString& shownName, const QString& source);
    // After `Edit`: the person asked to go on with the every-game settings as text.
    bool TextWanted() const { return wantText; }

    GameSettings::Page CurrentPage() const { return page; }
    // False when the person chose to stay on a list page whose save failed.
    bool ShowPage(GameSettings::Page next);
    bool IniDirty() const { return iniDirty; }
    bool ListDirty() const { return listDirty; }
    const GameSettings::ButtonModel& Buttons() const { return buttons; }

    // How long the game's configuration may take from the web.
    static constexpr int kFetchSeconds = 15;

protected:
    // Esc does not close the window: unsaved changes would go without a question.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* NewButton(const QString& caption, int left, int top, int width);
    QLabel* NewLabel(const QString& text, int left, int top, int width);
    void Build();
    void BuildPad();
    void BuildList();
    void PlaceBelowPad();

    QString FileFor(GameSettings::Page of) const;
    void LoadIni();
    void LoadList();
    bool SaveIni();
    bool SaveList();
    bool SaveAll();
    // True when the file may be written: unchanged since the window read or wrote it, or the person
    // chose to save over the changes. Otherwise the file is read into its page again.
    bool FreeToWrite(const QString& file, bool common);
    bool Write(const QString& file, const QStringList& lines);
    void Saved(const QString& file);
    void ShowFileLabel();

    void FillRows(const QList<GameSettings::Row>& rows);
    QList<GameSettings::Row> Rows() const;
    void AddRow(const QString& key, const QString& value);
    void AddSetting(const QString& key, const QString& value);
    void KeepCommon();
    void MarkDirty();

    void LoadGame();
    void GameText(const QString& text);

    void OnTab(GameSettings::Page to);
    void OnPlayerChanged();
    void OnClearPlayer();
    void OnAddKnown(int index);
    void OnAddLine();
    void OnRemoveRow();
    void OnSave();
    void OnEditText();
    void OnClose();

    std::shared_ptr<GameSettingsDesk> desk;
    QString baseName;
    QString gameSource;
    bool everyone = true;
    bool wantText = false;
    GameSettings::Page page = GameSettings::Page::Common;
    bool pageShown = false;
    bool iniDirty = false;
    bool listDirty = false;
    bool filling = false;

    GameSettings::CommonPage common;
    QStringList listOther;
    GameSettings::ButtonModel buttons;
    // What the window last read from or wrote to each file; nullopt: there was no file.
    QHash<QString, std::optional<QByteArray>> seen;
    std::shared_ptr<HttpJob> gameJob;

    QPushButton* tabs[4] = {};
    QComboBox* playerPop = nullptr;
    PadCanvas* padCanvas = nullptr;
    AmigaCheck* fillNone = nullptr;
    QPushButton* clearB = nullptr;
    QLabel* intro = nullptr;
    QTreeWidget* optList = nullptr;
    QComboBox* addPop = nullptr;
    QLineEdit* lineBox = nullptr;
    QPushButton* addLineB = nullptr;
    QPushButton* removeB = nullptr;
    QLabel* fileLabel = nullptr;
    QList<QPushButton*> endButtons; // Edit as text, Save, Close
};
