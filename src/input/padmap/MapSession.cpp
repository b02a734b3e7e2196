/*
 * Keeps the state of assigning pad inputs to targets, in a run through the empty targets or one
 * target at a time. ResetForPad comes first for a new pad, then BeginPad; after that Snapshot
 * takes each state record. The first records only settle the resting position, and later ones are
 * compared with it to find active inputs. When a step is open, Snapshot hands a fresh input to
 * Assign, which stores it, moves on and then waits for its release. Refresh derives the prompt and
 * note from the state, so methods wanting another prompt set it afterwards.
 */
#include "input/padmap/MapSession.h"

#include "input/padmap/PadTargets.h"

#include <algorithm>

namespace PadMap {

namespace {

const QString kDone = QStringLiteral("Done: press Save (or click one to change it).");
const QString kDontTouch = QStringLiteral("Don't touch the controller for a moment...");
// Opposites stand next to each other, since AutoFill flips the lowest bit of the index to get from
// one to the other.
const char* const kDirections[] = {"up", "down", "left", "right"};
// In the order of the hat's bits: 1 is up, 2 right, 4 down and 8 left. This differs from
// kDirections, so the two cannot share an index.
const char* const kHatWords[] = {"_up", "_right", "_down", "_left"};

QString Numbered(const char* kind, qsizetype n)
{
    return QLatin1String(kind) + QString::number(n);
}

// The numbers present in both lists.
qsizetype Common(const QList<qint64>& a, const QList<qint64>& b)
{
    return std::min(a.size(), b.size());
}

} // namespace

MapSession::MapSession()
    : maps(kTargetCount)
{
}

// Must run before BeginPad, because it sets step to -1 and would undo the first step of a new run.
// With the count at 0 and no rest, Snapshot takes no input until a new resting position exists.
void MapSession::ResetForPad()
{
    maps.fill(QString());
    step = -1;
    redoOne = false;
    waitRelease = false;
    hasRest = false;
    snapshots = 0;
    note.clear();
}

void MapSession::BeginPad(bool loaded)
{
    mapping = !loaded;
    if (mapping)
        step = 0;
    mapChanged = false;
}

void MapSession::Assign(int k, const QString& input, double nowUs)
{
    lastInput = input;
    // Set before the duplicate check, so that a refused input must also be let go; otherwise the
    // next record would offer it again while it is held.
    waitRelease = true;
    waitSince = nowUs;
    for (int i = 0; i < maps.size(); ++i) {
        if (i == k || maps[i].compare(input, Qt::CaseInsensitive) != 0)
            continue;
        // During a run an input that belongs to another target is refused and the step stays open.
        // When one target is redone, the input moves: the other target loses it. Returning here
        // also skips Refresh, which would replace this note with the step count.
        if (!redoOne) {
            note = QStringLiteral("That one is already ") + LabelFor(style, i)
                + QStringLiteral(". Press another, or Next.");
            return;
        }
        maps[i].clear();
    }
    note.clear();
    maps[k] = input;
    mapChanged = true;
    // Only a redo fills in related directions; a run asks for each empty target itself.
    if (!mapping)
        AutoFill(k, input);
    if (redoOne) {
        redoOne = false;
        step = -1;
    } else {
        NextStep(k);
    }
    Refresh();
}

// Never overwrites: the target must exist and be empty, and the input must not be in use by
// another target.
void MapSession::GiveIfFree(const QString& target, const QString& input)
{
    const int index = TargetIndex(target);
    if (index < 0 || !maps[index].isEmpty() || maps.contains(input, Qt::CaseInsensitive))
        return;
    maps[index] = input;
}

// Completes a D-pad or stick after one of its directions was set by hand. A hat offers all four of
// its directions to the group, while an axis offers only its other half to the opposite direction.
void MapSession::AutoFill(int k, const QString& input)
{
    const QStringList parts = Targets()[k].name.split(QLatin1Char('_'));
    const QString group = parts.value(0);
    const QString direction = parts.value(1);
    static const QStringList groups
        = {QStringLiteral("dpad"), QStringLiteral("lstick"), QStringLiteral("rstick")};
    // A name without a direction, such as lstick_button, gives 4, the end of the array, and is
    // turned away below.
    const int which
        = int(std::find(std::begin(kDirections), std::end(kDirections), direction) - std::begin(kDirections));
    if (!groups.contains(group) || which >= 4)
        return;
    if (input.startsWith(QLatin1String("hat_"))) {
        const QString number = input.section(QLatin1Char('_'), 1, 1);
        for (const char* d : kDirections)
            GiveIfFree(group + QLatin1Char('_') + QLatin1String(d),
                QStringLiteral("hat_") + number + QLatin1Char('_') + QLatin1String(d));
    } else if (input.startsWith(QLatin1String("axis_"))) {
        // For lstick_left set to axis_0_neg, index 2 becomes 3, so lstick_right is offered
        // axis_0_pos. Cutting four characters removes either ending, as both have that length.
        const char* opposite = kDirections[which ^ 1];
        const QString other = input.left(input.size() - 4)
            + (input.endsWith(QLatin1String("_neg")) ? QStringLiteral("_pos") : QStringLiteral("_neg"));
        GiveIfFree(group + QLatin1Char('_') + QLatin1String(opposite), other);
    }
}

// Looks only at targets after k, so ones skipped earlier stay empty when the run ends. MapPressed
// can pick those up again, as it starts from the first empty target.
void MapSession::NextStep(int k)
{
    for (int i = k + 1; i < maps.size(); ++i) {
        if (maps[i].isEmpty()) {
            step = i;
            return;
        }
    }
    step = -1;
    if (mapping) {
        mapping = false;
        note.clear();
    }
}

void MapSession::GoToStep(int k)
{
    if (k < 0 || k >= maps.size())
        return;
    step = k;
    // In a run the jump just moves the run to k; outside one, a single input is taken and the step
    // then closes.
    redoOne = !mapping;
    waitRelease = false;
    note.clear();
    Refresh();
}

void MapSession::Deselect()
{
    if (step < 0)
        return;
    step = -1;
    redoOne = false;
    mapping = false;
    waitRelease = false;
    note.clear();
    Refresh();
    // Set after Refresh, which would put the Done text here if the map has changed.
    prompt = QStringLiteral("Testing: what you press lights up. Click one to change it.");
}

// Outside a run this walks through all targets and wraps to the first; in a run it goes to the
// next empty one and ends the run when none is left.
void MapSession::Skip()
{
    if (!mapping) {
        GoToStep(step + 1 >= maps.size() ? 0 : step + 1);
        return;
    }
    if (step < 0)
        return;
    NextStep(step);
    waitRelease = false;
    note.clear();
    Refresh();
}

void MapSession::Back()
{
    // With no step open it starts from the end, so the last target comes up; from step 0 the
    // result is -1, which wraps to the last as well. Filled targets are not passed over, so a run
    // can go back and replace an input.
    int c = (step < 0 ? int(maps.size()) : step) - 1;
    if (c < 0)
        c = int(maps.size()) - 1;
    if (!mapping) {
        GoToStep(c);
        return;
    }
    step = c;
    waitRelease = false;
    note.clear();
    Refresh();
}

void MapSession::ClearOne()
{
    if (step < 0)
        return;
    maps[step].clear();
    mapChanged = true;
    waitRelease = false;
    note = LabelFor(style, step) + QStringLiteral(": cleared.");
    Refresh();
}

void MapSession::StartOver()
{
    maps.fill(QString());
    step = -1;
    mapping = false;
    redoOne = false;
    waitRelease = false;
    if (!padChosen) {
        // Start mapping cannot be pressed: say what is missing instead.
        note = kPickFirst;
        return;
    }
    mapChanged = true;
    note = QStringLiteral("All mappings cleared.");
    Refresh();
    // The changed map makes Refresh show the Done prompt, so this text has to come after it.
    prompt = QStringLiteral("Cleared: press Start mapping (or click one to set it).");
}

void MapSession::MapPressed()
{
    if (mapping) {
        mapping = false;
        step = -1;
        redoOne = false;
        waitRelease = false;
        note.clear();
        Refresh();
        prompt = QStringLiteral("Stopped: press Save, or click one to change it.");
        return;
    }
    if (!padChosen || !AnyEmpty())
        return;
    mapping = true;
    // AnyEmpty has just held, so the search finds a target and the step is a valid index.
    step = int(std::find(maps.begin(), maps.end(), QString()) - maps.begin());
    redoOne = false;
    waitRelease = false;
    Refresh();
}

bool MapSession::AnyEmpty() const
{
    return maps.contains(QString());
}

// Handles one record in a fixed order: settle the rest, update the active inputs, wait for the
// last input's release, then look for a new one. Each stage that is not finished returns early, so
// one record assigns at most one input.
MapSession::Change MapSession::Snapshot(const PadRecord& record, double nowUs)
{
    current = record;
    ++snapshots;
    Change change;
    if (!hasRest) {
        // The counter was raised above, so the fourth record becomes the rest and the first three
        // are only kept as current values.
        if (snapshots >= kRestRecord) {
            TakeRest();
            Refresh();
            change.refresh = true;
        }
        return change;
    }
    change.repaint = UpdateActiveNow();
    if (waitRelease) {
        if (!IsActive(lastInput)) {
            waitRelease = false;
            // The rest is taken anew after each release, so an axis that settles a little off its
            // old position is measured from where it now lies.
            TakeRest();
        } else if (nowUs - waitSince > kReleaseWaitUs) {
            waitRelease = false;
            // With the held button now nonzero in the rest, ActiveInput ignores it and the step
            // can take another input.
            TakeRest();
            note = InputText(lastInput)
                + QStringLiteral(" still reads as pressed: taken as its resting position.");
            change.refresh = true;
        }
        return change;
    }
    if (step < 0)
        return change;
    const QString input = ActiveInput();
    if (!input.isEmpty()) {
        Assign(step, input, nowUs);
        change.refresh = true;
    }
    return change;
}

void MapSession::TakeRest()
{
    rest = current;
    hasRest = true;
}

// Collects everything to be shown as active and reports whether the set changed. Hats are read bit
// by bit, so a diagonal value of 3 shows both up and right.
bool MapSession::UpdateActiveNow()
{
    QSet<QString> active;
    for (qsizetype n = 0; n < Common(current.buttons, rest.buttons); ++n)
        if (current.buttons[n] != 0 && rest.buttons[n] == 0)
            active.insert(Numbered("button_", n));
    for (qsizetype n = 0; n < Common(current.hats, rest.hats); ++n)
        for (int bit = 0; bit < 4; ++bit)
            if (current.hats[n] & (qint64(1) << bit))
                active.insert(Numbered("hat_", n) + QLatin1String(kHatWords[bit]));
    for (qsizetype n = 0; n < Common(current.axes, rest.axes); ++n) {
        const qint64 d = current.axes[n] - rest.axes[n];
        if (d > kShowAxis)
            active.insert(Numbered("axis_", n) + QStringLiteral("_pos"));
        else if (d < -kShowAxis)
            active.insert(Numbered("axis_", n) + QStringLiteral("_neg"));
    }
    // A QSet has no fixed order, so the names are sorted; otherwise equal sets could give
    // different signatures and a needless repaint.
    QStringList names(active.begin(), active.end());
    names.sort();
    const QString sig = names.join(QLatin1Char(','));
    if (sig.compare(activeSig, Qt::CaseInsensitive) == 0)
        return false;
    activeSig = sig;
    activeNow = active;
    return true;
}

// Returns the first input to assign, buttons before hats before axes, or an empty string. It is
// stricter than the display: an axis 18000 from rest is shown but not yet taken.
QString MapSession::ActiveInput() const
{
    for (qsizetype n = 0; n < Common(current.buttons, rest.buttons); ++n)
        if (current.buttons[n] != 0 && rest.buttons[n] == 0)
            return Numbered("button_", n);
    for (qsizetype n = 0; n < Common(current.hats, rest.hats); ++n) {
        const qint64 v = current.hats[n];
        if (v == rest.hats[n])
            continue;
        // Only a value with a single direction matches; a diagonal such as 3 is left until the hat
        // points one way.
        for (int bit = 0; bit < 4; ++bit)
            if (v == (qint64(1) << bit))
                return Numbered("hat_", n) + QLatin1String(kHatWords[bit]);
    }
    for (qsizetype n = 0; n < Common(current.axes, rest.axes); ++n) {
        const qint64 d = current.axes[n] - rest.axes[n];
        if (d > kAssignAxis)
            return Numbered("axis_", n) + QStringLiteral("_pos");
        if (d < -kAssignAxis)
            return Numbered("axis_", n) + QStringLiteral("_neg");
    }
    return {};
}

// Tells whether an assigned input is still held. Buttons and hats count while they are nonzero,
// whatever the rest says. An axis is taken beyond 20000 but counts as held until it is back within
// 8000, so wavering near the upper limit is no release.
bool MapSession::IsActive(const QString& input) const
{
    if (input.isEmpty())
        return false;
    const qsizetype n = qsizetype(input.section(QLatin1Char('_'), 1, 1).toDouble());
    if (input.startsWith(QLatin1String("button_")))
        return n >= 0 && n < current.buttons.size() && current.buttons[n] != 0;
    if (input.startsWith(QLatin1String("hat_")))
        return n >= 0 && n < current.hats.size() && current.hats[n] != 0;
    if (input.startsWith(QLatin1String("axis_"))) {
        if (n < 0 || n >= current.axes.size() || n >= rest.axes.size())
            return false;
        const qint64 d = current.axes[n] - rest.axes[n];
        return input.endsWith(QLatin1String("_pos")) ? d > kReleaseAxis : d < -kReleaseAxis;
    }
    return false;
}

void MapSession::Refresh()
{
    if (padChosen) {
        if (step < 0) {
            if (mapChanged)
                prompt = kDone;
        } else if (!hasRest) {
            prompt = kDontTouch;
        } else {
            const QString& name = Targets()[step].name;
            const QString label = LabelFor(style, step);
            // The stick directions are pushed, but a stick click such as lstick_button also
            // contains "stick_" and has to be excluded.
            if (name.contains(QLatin1String("stick_")) && !name.contains(QLatin1String("_button"))) {
                prompt = QStringLiteral("Push: ") + label;
            } else {
                prompt = QStringLiteral("Press: ") + label;
                if (name == QLatin1String("south_button"))
                    prompt += QStringLiteral("  (fire)");
                else if (name == buttonTwo)
                    prompt += QStringLiteral("  (button 2)");
            }
        }
    }
    if (mapping && step >= 0)
        note = QString::number(step + 1) + QStringLiteral(" of ") + QString::number(maps.size())
            + QStringLiteral(". Next for the ones your controller doesn't have, or Stop mapping.");
}

bool MapSession::ClearOneEnabled() const
{
    return step >= 0 && !maps[step].isEmpty();
}

QString MapSession::MapCaption() const
{
    if (mapping)
        return QStringLiteral("Stop mapping");
    // The joined text is empty only when no target has an input.
    return maps.join(QString()).isEmpty() ? QStringLiteral("Start mapping")
                                          : QStringLiteral("Continue mapping");
}

bool MapSession::MapEnabled() const
{
    return padChosen && (mapping || AnyEmpty());
}

bool MapSession::ButtonTwoOnPad() const
{
    const int index = TargetIndex(buttonTwo);
    return index >= 0 && !maps[index].isEmpty();
}

// An input on the pad takes precedence over a chosen key, so the warning about the key appears
// only while the button 2 target is empty.
QString MapSession::KeyNote() const
{
    if (ButtonTwoOnPad())
        return QStringLiteral("Button 2 is on the controller (clear it to use a key instead).");
    if (!keyLabel.isEmpty())
        return QStringLiteral("Warning: ") + keyLabel
            + QStringLiteral(" can't be pressed as a normal key while this controller is in a port.");
    return QStringLiteral("For one-button controllers: a key on the keyboard as button 2.");
}

bool MapSession::TargetActive(int target) const
{
    return !maps[target].isEmpty() && activeNow.contains(maps[target]);
}

} // namespace PadMap
