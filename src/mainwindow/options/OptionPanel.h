#pragma once

// The option controls of the Options page and what stands behind them: the makers that make, place,
// wire and register each option's controls; loading them from the settings (with FS-UAE's own
// settings imported and older settings converted); saving a change into the settings and FS-UAE's
// settings file with the option's side effects; the history of recent changes with undo and redo;
// resetting all options; the name-tag field's lock and attention frames; the FS-UAE folder and
// screenshot folder choices. The page build places the controls group by group; the rules live in
// the `options` library. User-interface thread only.

#include "options/OptionHistory.h"
#include "options/OptionRegistry.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class AmigaCheck;
class OptionHost;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QSlider;
class QWidget;
class WindowShell;

// The controls of the page that the options follow, made by the page's groups.
enum class OptionCtl {
    HistoryLabel,
    ResetB,
    UndoB,
    RedoB,
    BetaBox,
    BetaLabel,
    CleanDownloadsBox,
    CleanDownloadsLabel,
    CleanWarning,
    TitleBox,
    SubTitleBox,
    WindowWBox,
    WindowHBox,
    ThumbClearButton,
    ThumbAllButton,
    NameTagBox,
    TagFrame,
    MapFrame,
    FolderLabel,
    ShotDirMenu,
    Count
};

class OptionPanel : public QObject {
    Q_OBJECT
public:
    // Delays in milliseconds; tests shorten them.
    struct Times {
        int betaOption = 50;
        int recheckControllers = 200;
        int usePickedFolder = 100;
    };
    static Times times;
    // The folder dialog: the folder chosen, or empty when cancelled. Tests put their own in its place.
    using FolderPicker
        = std::function<QString(QWidget* parent, const QString& initial, const QString& title)>;
    static FolderPicker pickFolder;

    OptionPanel(WindowShell& shell, OptionHost& host);
    ~OptionPanel() override;

    // The makers. Each makes its controls, places them, wires them and registers the option.
    void BeginBuild();
    QLabel* OptHeader(const QString& text, int x, int y);
    QLabel* OptLabel(const QString& text, int x, int y);
    AmigaCheck* OptCheck(const QString& label, const QString& key, const QString& defaultValue, int x, int y,
        const QString& tooltip);
    QComboBox* OptPopup(const QString& label, const QString& key, const QStringList& texts,
        const QStringList& values, const QString& defaultValue, int x, int y);
    QSlider* OptSlider(const QString& label, const QString& key, int min, int max,
        const QString& defaultValue, int x, int y);
    QLineEdit* OptText(const QString& label, const QString& key, const QString& defaultValue, int x, int y);
    QLineEdit* OptInline(const QString& key, const QString& defaultValue, int x, int y, int width);
    QLineEdit* OptNumber(const QString& key, const QString& defaultValue, int x, int y);
    // The RECENT CHANGES list and its buttons; the group's origin is its heading's place.
    void MakeHistoryControls(int x, int y);
    // The "Captions" submenu and the "Icons in Options" item of the menu bar.
    void AddMenus(QMenu* menu);

    // Places a control of the option groups; the page shows, hides and lays out these.
    void PlaceOption(QWidget* control, const QRect& rect);
    const QList<QPointer<QWidget>>& Controls() const { return placed; }
    // A control the options follow, made by the page's groups.
    void SetControl(OptionCtl name, QWidget* control);
    QWidget* Control(OptionCtl name) const;
    const Options::OptionRegistry& Registry() const { return registry; }
    // The label is a check box's caption, which the page centres on the box's row.
    bool IsCheckCaption(const QObject* label) const { return checkOfLabel.contains(label); }
    bool Built() const { return built; }

    // Loading and saving.
    void SyncOptions();
    // Saves an option here and in FS-UAE's file; true when it was saved here.
    bool SaveOpt(const QString& key, const QString& value);
    // Stores a setting of the page in the settings only; the status line says when it was not saved.
    bool Store(const QString& key, const QString& value);
    void UpdateCleanupUI();
    void UpdateExtraOptionsUI();

    // History.
    void StepHistory(bool undo);
    void ShowHistory();
    void OnResetOptions();

    // Captions.
    void ApplyCaptionAlign();
    bool PickCaption(const QString& tag);
    bool OnIconsMenu(QAction* item);

    // Name-tag and first-run marks.
    void UpdateTagLock();
    void SetupDone(const QString& word);
    void PaintTagFrame(QPainter& g, QWidget* frame);
    void PaintMapFrame(QPainter& g, QWidget* frame);

    // Folders.
    void OnChooseFolder();
    void FillShotDirMenu();

signals:
    // `show_adult` or `show_mature` changed: the filters and lists follow.
    void hiddenContentChanged();
    // `dev_updates` changed, some time ago.
    void betaOptionChanged();
    // `sdl_xinput` changed: the controllers are to be listed afresh now, and again a little later.
    void controllerListStale();
    void recheckControllers();
    // `lobby_geo` changed.
    void lobbyGeoChanged(bool shown);
    // Another FS-UAE folder was taken.
    void fsuaeFolderChanged();
    // A first-run mark closed.
    void setupTodoChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // While one stands, FS-UAE's share of the options saved is gathered and written in one go when the
    // outermost ends, so that a pass over every option (loading, resetting) writes FS-UAE's file once.
    // FS-UAE's file is imported only outside a pass, so that it never gives back what the pass replaces.
    class FsuaePass {
    public:
        explicit FsuaePass(OptionPanel& panel);
        ~FsuaePass();
        FsuaePass(const FsuaePass&) = delete;
        FsuaePass& operator=(const FsuaePass&) = delete;

    private:
        OptionPanel& panel;
    };
    void WriteFsuaeChanges();
    void SayFsuaeNotWritten(const QString& unread);

    QWidget* Place(QWidget* control, int x, int y, int w, int h);
    void Register(QObject* control, const QString& key, const QString& defaultValue, Options::OptionKind kind,
        const QStringList& values = {});
    void WireText(QLineEdit* field);
    void Remember(const QString& key, const QString& oldValue, const QString& newValue, QObject* control);
    QString ShownValue(QObject* control, const QString& value) const;
    void FillControl(const Options::OptionEntry& entry);
    // Selects the row of the value, or a row of its own when no row holds it.
    void ShowPopupValue(QComboBox* menu, const QStringList& values, const QString& value);
    // Removes that row of its own once another row is chosen.
    void DropExtraRow(QComboBox* menu, const QStringList& values);
    void SetOptionValue(const QString& key, const QString& value);
    void ShowFolderLine();
    void ShowThumbButtons();
    void FillCaptionMenu();
    void OnShotDirMenu();
    void OnShotDirPressed(QObject* control);
    void UsePickedFolder();
    QString PickFolder(const QString& initial, const QString& title) const;

    // The change handlers.
    void OnOptCheck(AmigaCheck* box);
    void OnOptPopup(QComboBox* menu);
    void OnOptSlider(QSlider* slider);
    void OnOptText(QLineEdit* field);
    void OnNameTagText(QLineEdit* field, const QString& key);
    void NoteTextStart(QLineEdit* field, const QString& key);
    void CommitText(QLineEdit* field);
    void ShowSliderValue(QSlider* slider);

    WindowShell& shell;
    OptionHost& host;
    Options::OptionRegistry registry;
    Options::OptionHistory history;
    std::array<QPointer<QWidget>, static_cast<size_t>(OptionCtl::Count)> controls;
    QList<QPointer<QWidget>> placed;
    QList<QPointer<QLabel>> captionLabels;
    QHash<const QObject*, QPointer<AmigaCheck>> checkOfLabel;
    QHash<const QObject*, QPointer<QLabel>> sliderLabels;
    QHash<const QObject*, QString> textStarts;
    QPointer<QMenu> captionMenu;
    QPointer<QAction> iconsItem;
    QString pickedFolder;
    bool built = false;
    bool undoApplying = false;
    bool shotDirBusy = false;
    int fsuaePasses = 0; // the passes standing
    QMap<QString, QString> fsuaeChanges; // FS-UAE's settings the saves of the pass change
    bool fsuaeChangesSaved = false; // an option of the pass was saved here
};
