#pragma once

// The controller menus, the controller tools and gamepad input as far as the rest of the window
// reaches them: the controller menu's rows and the choice they store, the listing of pads and mice
// through FS-UAE's device helper, the mapping warning, the tools' windows, the buzz of a chosen pad,
// game-driven rumble and the test game; and gamepad navigation of the whole window: the poll of the pads,
// the areas, the highlight and the pad choice menu, answered for by PadNavigator.
// User-interface thread only.

#include "input/GamePad.h"
#include "mainwindow/controllers/PadZone.h"
#include "platform/platform.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <memory>

class GameRumble;
class PadHost;
class PadNavHost;
class PadNavigator;
class PadPoll;
class QWidget;
class WindowShell;
struct PageControls;

class PadInput : public QObject {
    Q_OBJECT
public:
    // Waits of the listing; tests shorten them and put `Times{}` back.
    struct Times {
        double recheckGapUs = 4'000'000; // no listing sooner after the last one started
        int listingLimitMs = 10'000; // a background listing still running then is given up
        int afterGameMs = 1'500; // the listing put off during a game
        int toolMs = 10; // a tool row opens its tool this much later
    };
    static Times times;
    // The microsecond clock of the listing's gap; tests drive their own.
    static double (*Clock)();

    PadInput(PageControls& ui, WindowShell& shell, PadHost& host);
    ~PadInput() override;

    // Gamepad navigation through the window's areas as `nav` gives them, reading the pads from `source`.
    void Navigate(PadNavHost& nav, GamePad::Source& source);
    PadNavigator* Navigator() const { return navigator.get(); }
    // The highlight shows: the pad was used since the mouse last moved.
    bool Visible() const;
    void SetVisible(bool shown);
    // The area of the window the highlight is in: 0 the tab bar, 1 the filter panel, 2 the game list or
    // cards, 3 the game panel, 4 the open games, 5 the options, 6 the bar above the list.
    int Zone() const;
    void SetZone(int area);
    // Forgets when the controllers were listed, so that the next check lists them again.
    void ForgetControllerCheck() { checkedAt = 0; }

    // The menu: built from joystick names, rebuilt when its kind must change, the saved row selected.
    void FillControllersFrom(const QStringList& devices);
    void FillControllers();
    void SelectSavedController();
    void RefreshControllerMenu();
    void SyncMoreButton();
    void OnControllerMore();
    // The joystick names the menu was last built from; it lists mice rather than joysticks.
    const QStringList& ControllerJoys() const { return joys; }
    bool MouseMenu() const { return mouseMenu; }

    // The readers of the choice, for every road that starts or joins a game.
    QString SelectedController() const;
    QString SelectedMouse() const;
    QString LobbyDevice() const;
    bool SpectatorNow() const;
    static QString SpectatorRow() { return QStringLiteral("None (Spectator)"); }
    // Mouse names as stored ("mouse": every mouse) and as shown ("Mouse (any mouse)").
    static QString MouseShow(const QString& name);
    static QString MouseReal(const QString& text);
    static QStringList MiceShown(const QStringList& names);
    // "mouse", then the mice of the last listing.
    static QStringList LocalMice();
    // The game's configuration wants a mouse in its first port (and none or a mouse in the second).
    static bool GameMouseFirst(const QString& configText);

    // A row picked in the menu.
    void OnControllerChanged();
    void PickSlotRow(const QString& tag);
    QString LocalSlotUsing(const QString& device) const;

    // The background listing through the device helper, at most one at a time and one per 4 s, put
    // off while a game started here runs (asked for again when the game ends).
    void RecheckControllers();
    void GameEnded();
    bool Listing() const { return listing != nullptr; }

    // The warning under the menu when the chosen pad has no mapping FS-UAE reads.
    void UpdateMapWarning();
    bool OnMapWarningDown(int x, int y);

    // The tools.
    void OpenPadMapper();
    void OpenPadVersions();
    void OpenLayoutEditor();
    void OnShortcutsPressed();
    // Sends the mappings of FS-UAE's `Controllers` folder to the maker's service, after asking.
    void ShareControllerMappings();

    // Game-driven rumble for the game just launched by this program, and its end.
    void StartRumble(const QString& configText, const Platform::ProcessHandle& launched);
    void StopRumble();
    GameRumble& GameRumbler() const { return *rumble; }
    // Starts the catalogue's test game with the pad in the joystick port: "" when FS-UAE is starting
    // it, else why not.
    QString TestControllerGame(const QString& pad);

    // One run of the pad's poll; it posts the next one, whatever happens in it.
    void PadTick();
    // The same run without the next one posted: tests step the poll themselves.
    void PollOnce();
    void HookFocus();
    void HookControls(const QList<QPointer<QWidget>>& controls);
    // The mouse went into a zone: the highlight follows it, and hides.
    void PadFollowMouse(int zone, QWidget* control);
    // The pad choice menu's canvas: made over every other control, painted by the navigator.
    QWidget* MakePadMenu(QWidget* content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What one run read: whether the pads were read (navigation on, the window or one of its message
    // boxes in front), whether one answered and what it holds, and when to run again.
    struct PadReading {
        int delayMs = 0;
        bool read = false;
        bool answered = false;
        QWidget* box = nullptr;
        GamePad::State state;
    };
    PadReading ReadPads();
    void Act(const PadReading& reading);
    void HandlePad(const GamePad::State& state);
    // A message box in front: A presses its default button, B its cancel button.
    void AnswerBox(QWidget* modal, qint64 pressed);
    void FollowFocus(QWidget* control);
    void ListingOutput();
    void ListingEnded(bool ok);
    void ListingFailed();
    void AddJoystickRows(const QStringList& devices);
    void AddMouseRows();
    bool KeyboardChoice(const QString& base) const;
    void ChooseDevice(const QString& row);

    PageControls& ui;
    WindowShell& shell;
    PadHost& host;
    PadNavHost* navHost = nullptr;
    GamePad::Source* padSource = nullptr;
    std::unique_ptr<PadNavigator> navigator;
    std::unique_ptr<PadPoll> poll;

    QStringList joys;
    bool mouseMenu = false;

    double checkedAt = 0;
    bool checkLater = false;
    std::unique_ptr<QProcess> listing;
    QByteArray listingOutput;
    QTimer listingLimit;

    std::unique_ptr<GameRumble> rumble;
};
