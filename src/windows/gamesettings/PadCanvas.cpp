/*
 * Turns mouse and keyboard input on the pad picture into changes of the button model.
 * `GS::FieldAt` maps a point to a target, negative for none, and `hover`, `dragFrom` and
 * `swapFrom` remember the pointed, pressed and waiting target, with -1 for none. A press only
 * notes its target; the release decides between a drag, which swaps, and a click, which opens the
 * action menu. Edits end in `SetAction` or `Swap`, which change the model, emit `changed` and
 * redraw, in that order.
 */
#include "windows/gamesettings/PadCanvas.h"

#include "app/App.h"
#include "fsuae/GameSettingsButtons.h"
#include "fsuae/GameSettingsGeometry.h"
#include "fsuae/GameSettingsTables.h"
#include "fsuae/GameSettingsWords.h"
#include "windows/gamesettings/GameSettingsDesk.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdlib>

namespace GS = GameSettings;

namespace {

// A press that moves more than this in one step is a drag, not a click.
constexpr int kDragStep = 6;

} // namespace

// The model and the desk are held by reference and not owned, so both must last as long as the
// canvas uses them.
PadCanvas::PadCanvas(GS::ButtonModel& model, GameSettingsDesk& desk, QWidget* parent)
    : QWidget(parent)
    , model(model)
    , desk(desk)
{
    setObjectName(QStringLiteral("PadCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and `hover` would not follow
    // the pointer.
    setMouseTracking(true);
    BuildActionMenu();
}

void PadCanvas::SetNote(const QString& text)
{
    note = text;
    // The note is one of the texts the picture's height is fitted to, so a plain repaint would not
    // be enough.
    Redraw();
}

// Fills the menu with entries that carry their action as data, which is what `PickAction` reads
// back.
void PadCanvas::BuildActionMenu()
{
    LAST_STEP("GameSettingsWindow.BuildActionMenu");
    actionMenu.clear();
    actionMenu.addAction(QStringLiteral("(not set)"))->setData(QString(QLatin1String("")));
    actionMenu.addAction(QStringLiteral("Does nothing (action_none)"))
        ->setData(QStringLiteral("action_none"));
    actionMenu.addSeparator();
    // A menu's position in this list is the number `GroupOf` returns: 2 means the third title. So
    // the menus are all made first, and empty ones go only after every action has been placed.
    QList<QMenu*> groups;
    for (const QString& title : GS::GroupTitles())
        groups.append(new QMenu(title, &actionMenu));
    for (const QString& action : GS::Actions()) {
        // These two already stand at the top of the menu.
        if (action.isEmpty() || action.compare(QLatin1String("action_none"), Qt::CaseInsensitive) == 0)
            continue;
        groups[GS::GroupOf(action)]
            ->addAction(GS::Friendly(action) + QStringLiteral("   (") + action + QLatin1Char(')'))
            ->setData(action);
    }
    for (QMenu* group : std::as_const(groups)) {
        if (group->actions().isEmpty())
            delete group;
        else
            actionMenu.addMenu(group);
    }
}

// An empty action takes away the button's own setting. The signal comes after the change, so a
// listener sees the new state.
void PadCanvas::SetAction(int target, const QString& action)
{
    LAST_STEP("GameSettingsWindow.SetAction");
    model.SetAction(target, action);
    emit changed();
    Redraw();
}

void PadCanvas::Swap(int a, int b)
{
    LAST_STEP("GameSettingsWindow.SwapButtons");
    model.Swap(a, b);
    emit changed();
    Redraw();
}

void PadCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // While a pressed target is held with the left button, moves belong to the drag and skip the
    // hover handling below.
    if (dragFrom >= 0 && (event->buttons() & Qt::LeftButton)) {
        Drag(at);
        return;
    }
    LAST_STEP("GameSettingsWindow.OnPadMove");
    const int t = GS::FieldAt(at.x(), at.y());
    // Moves arrive in great numbers; the picture is redrawn only when the pointed target changes.
    if (t != hover) {
        hover = t;
        Redraw();
    }
    // Pointing is enough to give a field a key, so the canvas takes the keyboard without waiting
    // for a click.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
}

// Forgets the pointed field, or a key pressed later would still be given to it.
void PadCanvas::leaveEvent(QEvent*)
{
    LAST_STEP("GameSettingsWindow.OnPadExit");
    if (hover >= 0) {
        hover = -1;
        Redraw();
    }
}

void PadCanvas::mousePressEvent(QMouseEvent* event)
{
    LAST_STEP("GameSettingsWindow.OnPadDown");
    const QPoint at = event->position().toPoint();
    const int t = GS::FieldAt(at.x(), at.y());
    setFocus(Qt::MouseFocusReason);
    // A swap chosen from the menu takes the next press, whichever mouse button it is. A press
    // beside the fields or on the same field just ends the waiting. `dragFrom` stays -1, so the
    // release that follows does nothing.
    if (swapFrom >= 0) {
        const int from = swapFrom;
        swapFrom = -1;
        if (t >= 0 && t != from)
            Swap(from, t);
        Redraw();
        return;
    }
    if (t < 0) {
        // Lets the press go on to the parent widget.
        event->ignore();
        return;
    }
    if (event->button() == Qt::RightButton) {
        ButtonMenu(t);
        return;
    }
    dragFrom = t;
    dragMoved = false;
    dragAt = at;
}

void PadCanvas::Drag(const QPoint& at)
{
    LAST_STEP("GameSettingsWindow.OnPadDrag");
    // Each step is measured from the previous point, across plus down. From (100, 100) to (104,
    // 103) is 4 + 3 = 7 and counts as a drag; to (103, 103) is 6 and doesn't. Once set,
    // `dragMoved` holds until the next press.
    if (std::abs(at.x() - dragAt.x()) + std::abs(at.y() - dragAt.y()) > kDragStep)
        dragMoved = true;
    dragAt = at;
    hover = GS::FieldAt(at.x(), at.y());
    Redraw();
}

void PadCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    LAST_STEP("GameSettingsWindow.OnPadUp");
    const int from = dragFrom;
    // Cleared before the menu can open, so that the press is over whatever happens there.
    dragFrom = -1;
    if (from < 0)
        return;
    const QPoint at = event->position().toPoint();
    const int t = GS::FieldAt(at.x(), at.y());
    // A drag that ends beside the fields or on its starting field changes nothing.
    if (dragMoved) {
        if (t >= 0 && t != from)
            Swap(from, t);
        Redraw();
        return;
    }
    Redraw();
    // Uses the pressed target, not the one under the release, since the pointer may have shifted a
    // little during the click.
    PickAction(from);
}

void PadCanvas::PickAction(int target)
{
    // "(not set)" carries the empty action: choosing it takes the button's own action away.
    QAction* chosen = desk.Choose(actionMenu);
    // `chosen` is null when nothing was picked; an entry without action data is passed over too.
    if (chosen && chosen->data().isValid())
        SetAction(target, chosen->data().toString());
}

void PadCanvas::ButtonMenu(int target)
{
    LAST_STEP("GameSettingsWindow.ButtonMenu");
    QMenu menu;
    // Each entry carries a short tag, so the code below doesn't depend on the shown text.
    const auto add = [&menu](const QString& text, const char* tag, bool enabled) {
        QAction* item = menu.addAction(text);
        item->setData(QLatin1String(tag));
        item->setEnabled(enabled);
    };
    add(QStringLiteral("Swap with another button..."), "swap", true);
    menu.addSeparator();
    add(QStringLiteral("Copy"), "copy", true);
    add(QStringLiteral("Paste"), "paste", !copied.isEmpty());
    menu.addSeparator();
    // Offered only when the button has an action of its own to take away.
    add(QStringLiteral("Back to the game's (") + GS::Friendly(model.GameActionOf(target)) + QLatin1Char(')'),
        "game", !model.ActionOf(target).isEmpty());
    add(QStringLiteral("Does nothing"), "none", true);
    add(QStringLiteral("Pick an action..."), "pick", true);
    QAction* chosen = desk.Choose(menu);
    if (!chosen)
        return;
    const QString tag = chosen->data().toString();
    if (tag == QLatin1String("swap")) {
        // Nothing is swapped yet: the next press in `mousePressEvent` names the other button.
        swapFrom = target;
        Redraw();
    } else if (tag == QLatin1String("copy")) {
        // Copies the action in effect, so a button that has only the game's action can be copied
        // too.
        copied = model.NowActionOf(target);
    } else if (tag == QLatin1String("paste")) {
        SetAction(target, copied);
        // When the pasted action is what the game gives anyway, the own setting is removed again
        // and the button keeps following the game's configuration. Case doesn't matter:
        // `action_key_a` equals `ACTION_KEY_A`.
        if (model.ActionOf(target).compare(model.GameActionOf(target), Qt::CaseInsensitive) == 0)
            SetAction(target, QString());
    } else if (tag == QLatin1String("game")) {
        SetAction(target, QString());
    } else if (tag == QLatin1String("none")) {
        SetAction(target, QStringLiteral("action_none"));
    } else if (tag == QLatin1String("pick")) {
        PickAction(target);
    }
}

void PadCanvas::keyPressEvent(QKeyEvent* event)
{
    LAST_STEP("GameSettingsWindow.OnPadKey");
    // Escape first ends a waiting swap; only without one is it treated like other keys.
    if (swapFrom >= 0 && event->key() == Qt::Key_Escape) {
        swapFrom = -1;
        Redraw();
        return;
    }
    const QString name = GS::KeyName(event->key(), event->modifiers());
    const QString action = QStringLiteral("action_key_") + name;
    // A key counts only over a field and only if its action is in the list: the name "x" must give
    // a listed `action_key_x`. Other keys are ignored and so reach the window.
    if (hover < 0 || name.isEmpty() || !GS::Actions().contains(action)) {
        event->ignore();
        return;
    }
    SetAction(hover, action);
}

// Qt calls this for Tab before `keyPressEvent`. False means the focus didn't move, and Tab then
// arrives there as an ordinary key.
bool PadCanvas::focusNextPrevChild(bool next)
{
    // Tab pointed at a button gives it the Tab key.
    if (hover >= 0)
        return false;
    return QWidget::focusNextPrevChild(next);
}
