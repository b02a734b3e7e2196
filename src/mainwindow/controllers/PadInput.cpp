/*
 * Polls the game pads, turns their state into moves in the window or answers to a message box, and
 * tells the navigator when the focus moves by other means. PadTick takes a reading, posts its own
 * next run and hands the reading to Act, which picks the handler. Navigate must come first: until
 * then ReadPads reports nothing read, and the calls meant for the navigator do nothing or give a
 * default. HandlePad and FollowFocus use the navigator unchecked and rely on their callers for
 * that.
 */
#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "input/GamePad.h"
#include "input/GameRumble.h"
#include "mainwindow/controllers/PadNavHost.h"
#include "mainwindow/controllers/PadNavigator.h"
#include "mainwindow/controllers/PadPoll.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

namespace {

// The button A presses in a message box: its default one, else the one that accepts.
QAbstractButton* BoxDefaultButton(QMessageBox& box)
{
    if (box.defaultButton())
        return box.defaultButton();
    const QList<QAbstractButton*> buttons = box.buttons();
    for (QAbstractButton* button : buttons)
        if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
            return push;
    for (QAbstractButton* button : buttons) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
            return button;
    }
    // A lone button answers to A and B alike. With several buttons and no fitting role the result
    // is null, and the press does nothing.
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

// The button B presses: the one Escape would, else the one that cancels or says no.
QAbstractButton* BoxCancelButton(QMessageBox& box)
{
    if (box.escapeButton())
        return box.escapeButton();
    const QList<QAbstractButton*> buttons = box.buttons();
    for (QAbstractButton* button : buttons) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        if (role == QMessageBox::RejectRole || role == QMessageBox::NoRole)
            return button;
    }
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

} // namespace

PadInput::Times PadInput::times;

PadInput::PadInput(PageControls& controls, WindowShell& shell, PadHost& host)
    : ui(controls)
    , shell(shell)
    , host(host)
    , rumble(std::make_unique<GameRumble>())
{
    listingLimit.setSingleShot(true);
    // A run that takes too long ends the same way as one that could not start: ListingFailed kills
    // it and frees the listing for the next recheck.
    connect(&listingLimit, &QTimer::timeout, this, &PadInput::ListingFailed);
}

PadInput::~PadInput()
{
    rumble.reset();
    if (listing) {
        // Disconnected before the kill, so that the wait does not call ListingEnded on an object
        // being destroyed.
        listing->disconnect(this);
        listing->kill();
        listing->waitForFinished();
    }
}

void PadInput::Navigate(PadNavHost& nav, GamePad::Source& source)
{
    // Both arguments are kept by address and must outlive their use here. The poll is built on the
    // navigator, so it has to come second.
    navHost = &nav;
    padSource = &source;
    navigator = std::make_unique<PadNavigator>(nav);
    poll = std::make_unique<PadPoll>(*navigator);
}

bool PadInput::Visible() const
{
    return navigator && navigator->Visible();
}

void PadInput::SetVisible(bool shown)
{
    if (navigator)
        navigator->SetVisible(shown);
}

int PadInput::Zone() const
{
    return int(navigator ? navigator->Zone() : PadZone::Games);
}

void PadInput::SetZone(int area)
{
    if (navigator)
        navigator->SetZone(PadZone(area));
}

void PadInput::PadTick()
{
    LAST_STEP("MainController.PadTick");
    // Read before the next run is posted, because the reading sets the delay.
    const PadReading reading = ReadPads();
    // Posted first: a message box the pad opens runs its own loop, in which the poll must go on.
    shell.Later(reading.delayMs, this, &PadInput::PadTick);
    Act(reading);
}

void PadInput::PollOnce()
{
    Act(ReadPads());
}

PadInput::PadReading PadInput::ReadPads()
{
    PadReading reading;
    // The off delay holds for each early return below; a real reading replaces it with the active
    // or the idle delay.
    reading.delayMs = PadPoll::times.offMs;
    if (!navigator || navHost->Mode() == QLatin1String("0"))
        return reading;
    QWidget* front = QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    // A message box is read when it is both the modal and the active window. With another modal
    // window open, or with the main window not in front, the pads are left unread, so they do not
    // steer the window from behind.
    if (modal && modal == front && qobject_cast<QMessageBox*>(modal))
        reading.box = modal;
    else if (modal || !front || front != shell.Win())
        return reading;
    reading.read = true;
    reading.answered = GamePad::Join(padSource->Read(), reading.state);
    reading.delayMs = reading.answered ? PadPoll::times.activeMs : PadPoll::times.idleMs;
    return reading;
}

void PadInput::Act(const PadReading& reading)
{
    if (!poll)
        return;
    // The box is tested before Acting on purpose: a box opened by a pad action appears while
    // Acting is still set, and in the other order the pad could not answer it.
    if (!reading.read) {
        poll->NotRead();
    } else if (!reading.answered) {
        poll->NoPad();
    } else if (reading.box) {
        AnswerBox(reading.box, poll->Edges(reading.state.buttons));
    } else if (navigator->Acting()) {
        // A run inside a run: the pad's own action waits in a loop of its own.
        poll->Edges(reading.state.buttons);
    } else {
        HandlePad(reading.state);
    }
}

void PadInput::HandlePad(const GamePad::State& state)
{
    // A guard object clears both flags on every way out. It stands outside the try block, so the
    // flags still hold while HandleFailure runs, and a nested poll then does not start a second
    // action.
    struct Acting {
        PadNavigator& nav;
        PadNavHost& host;
        Acting(PadNavigator& navigator, PadNavHost& navHost)
            : nav(navigator)
            , host(navHost)
        {
            nav.SetActing(true);
            host.SetActing(true);
        }
        ~Acting()
        {
            nav.SetActing(false);
            host.SetActing(false);
        }
    } acting(*navigator, *navHost);
    // Failures are caught here because Qt does not support exceptions passing through its event
    // loop. One that is not a std::exception is reported with a null pointer.
    try {
        poll->Handle(state.buttons, state.stickX, state.stickY);
    } catch (const std::exception& failure) {
        if (App* app = App::Instance())
            app->HandleFailure(&failure);
    } catch (...) {
        if (App* app = App::Instance())
            app->HandleFailure(nullptr);
    }
}

void PadInput::AnswerBox(QWidget* modal, qint64 pressed)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return;
    QAbstractButton* button = nullptr;
    // A wins when both buttons arrive in the same poll; B is then ignored even if A finds no
    // button to press.
    if (pressed & GamePad::kA)
        button = BoxDefaultButton(*box);
    else if (pressed & GamePad::kB)
        button = BoxCancelButton(*box);
    if (button)
        button->click();
}

void PadInput::HookFocus()
{
    LAST_STEP("MainController.HookFocus");
    // The favourite button is left out: a click on it does not move the pad.
    const QList<QWidget*> controls{ui.SearchBox, ui.PresetMenu, ui.ViewMenu, ui.ClearButton, ui.VersionMenu,
        ui.StateMenu, ui.ControllerMenu, ui.SlotMenu, ui.PlayersMenu, ui.HostServerMenu, ui.StreamCheck,
        ui.TwitchButton, ui.ActionButton};
    HookControls({controls.begin(), controls.end()});
}

void PadInput::HookControls(const QList<QPointer<QWidget>>& controls)
{
    LAST_STEP("MainController.HookControls");
    // Null entries are skipped, so callers may list controls that do not exist. Hooking a control
    // twice does no harm, as Qt keeps a filter object once per watched object.
    for (QWidget* control : controls)
        if (control)
            control->installEventFilter(this);
}

bool PadInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && navigator) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* control = qobject_cast<QWidget*>(watched);
        // A window coming back gives its focus back: the user did not move.
        if (control && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            FollowFocus(control);
    }
    // The filter just watches: the base class returns false, so the control still gets its event.
    return QObject::eventFilter(watched, event);
}

void PadInput::FollowFocus(QWidget* control)
{
    // Text and number fields count as the toolbar and sliders as the options, without asking the
    // navigator; for menus, buttons and check boxes ZoneOf decides. Other kinds of widget leave
    // the pad where it is.
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control))
        PadFollowMouse(int(PadZone::Toolbar), control);
    else if (qobject_cast<QSlider*>(control))
        PadFollowMouse(int(PadZone::Options), control);
    else if (qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control)
        || qobject_cast<AmigaCheck*>(control))
        PadFollowMouse(int(navigator->ZoneOf(control)), control);
}

void PadInput::PadFollowMouse(int zone, QWidget* control)
{
    LAST_STEP("MainController.PadFollowMouse");
    if (navigator)
        navigator->FollowMouse(PadZone(zone), control);
}

QWidget* PadInput::MakePadMenu(QWidget* content)
{
    // Owned by its Qt parent, content. The navigator is looked up at each painting, so the menu
    // may be made before Navigate has run; until then it paints nothing.
    auto* canvas = new Canvas(content);
    canvas->hide();
    canvas->Paint = [this](Canvas* c, QPainter& g) {
        if (navigator)
            navigator->PaintMenu(c, g);
    };
    return canvas;
}
