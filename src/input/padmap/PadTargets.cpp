/*
 * Holds the fixed knowledge about the pad picture: the targets with their places, their labels per
 * controller style, and the keyboard keys offered for button 2. A target is known elsewhere by its
 * index in Targets, and TargetIndex turns a name into that index. Position moves the stored places
 * to suit a style, and HitTarget uses the same Position, so clicks follow the shifted layout. The
 * functions keep no state of their own beyond constant tables.
 */
#include "input/padmap/PadTargets.h"

#include <cmath>

namespace PadMap {

namespace {

// One row of wording per target, found by name and not by position. Targets without a row, the
// D-pad and stick directions, use the label in Targets instead.
struct StyleLabels {
    const char* target;
    const char* xbox;
    const char* playStation;
    const char* cd32;
    const char* nintendo;
};

// UTF-8 text: the PlayStation symbols and the minus sign.
const StyleLabels kStyleLabels[] = {
    {"south_button", "A (bottom face button)", "Cross \u2715 (bottom face button)", "Red (fire)",
        "B (bottom face button)"},
    {"east_button", "B (right face button)", "Circle \u25CB (right face button)", "Blue (2nd button)",
        "A (right face button)"},
    {"west_button", "X (left face button)", "Square \u25A1 (left face button)", "Green",
        "Y (left face button)"},
    {"north_button", "Y (top face button)", "Triangle \u25B3 (top face button)", "Yellow",
        "X (top face button)"},
    {"left_shoulder", "Left bumper (LB)", "L1", "Rewind (left shoulder)", "L"},
    {"right_shoulder", "Right bumper (RB)", "R1", "Forward (right shoulder)", "R"},
    {"left_trigger", "Left trigger (LT)", "L2", "Left trigger (none on a CD32 pad)", "ZL"},
    {"right_trigger", "Right trigger (RT)", "R2", "Right trigger (none on a CD32 pad)", "ZR"},
    {"select_button", "View / Back", "Share / Create", "Select / Back (none on a CD32 pad)",
        "Minus (\u2212)"},
    {"start_button", "Menu / Start", "Options", "Play / Pause", "Plus (+)"},
    {"menu_button", "Xbox / Guide button", "PS button", "Home button (none on a CD32 pad)", "Home button"},
    {"lstick_button", "Left stick click (LS)", "Left stick click (L3)",
        "Left stick click (none on a CD32 pad)", "Left stick click"},
    {"rstick_button", "Right stick click (RS)", "Right stick click (R3)",
        "Right stick click (none on a CD32 pad)", "Right stick click"},
};

// In picture units, and small enough that a click in an empty part of the picture selects nothing.
constexpr int kHitRadius = 15;
// The distance from the D-pad's centre (95, 95) to the left stick's centre (150, 148); adding it
// to one and taking it from the other swaps the two groups exactly.
constexpr QPoint kDpadShift(55, 53);

bool Contains(const QString& text, const char* part)
{
    return text.contains(QLatin1String(part));
}

} // namespace

// The order is a contract: an index here is also the index into a session's maps and the step
// number, and a mapping run asks in this order. The places are centres for the layout with the
// D-pad above the left stick. The list is built at the first call and then shared.
const QList<Target>& Targets()
{
    static const QList<Target> targets = {
        {QStringLiteral("dpad_up"), QStringLiteral("D-pad up"), 95, 74},
        {QStringLiteral("dpad_down"), QStringLiteral("D-pad down"), 95, 116},
        {QStringLiteral("dpad_left"), QStringLiteral("D-pad left"), 74, 95},
        {QStringLiteral("dpad_right"), QStringLiteral("D-pad right"), 116, 95},
        {QStringLiteral("south_button"), QStringLiteral("Bottom face button (A / Cross)"), 325, 118},
        {QStringLiteral("west_button"), QStringLiteral("Left face button (X / Square)"), 302, 95},
        {QStringLiteral("east_button"), QStringLiteral("Right face button (B / Circle)"), 348, 95},
        {QStringLiteral("north_button"), QStringLiteral("Top face button (Y / Triangle)"), 325, 72},
        {QStringLiteral("left_shoulder"), QStringLiteral("Left shoulder (LB / L1)"), 95, 34},
        {QStringLiteral("right_shoulder"), QStringLiteral("Right shoulder (RB / R1)"), 325, 34},
        {QStringLiteral("left_trigger"), QStringLiteral("Left trigger (LT / L2)"), 95, 12},
        {QStringLiteral("right_trigger"), QStringLiteral("Right trigger (RT / R2)"), 325, 12},
        {QStringLiteral("select_button"), QStringLiteral("Select / Back / Share"), 180, 78},
        {QStringLiteral("start_button"), QStringLiteral("Start / Options"), 240, 78},
        {QStringLiteral("menu_button"), QStringLiteral("Home / Guide button (if it has one)"), 210, 100},
        {QStringLiteral("lstick_up"), QStringLiteral("Left stick up"), 150, 124},
        {QStringLiteral("lstick_down"), QStringLiteral("Left stick down"), 150, 172},
        {QStringLiteral("lstick_left"), QStringLiteral("Left stick left"), 126, 148},
        {QStringLiteral("lstick_right"), QStringLiteral("Left stick right"), 174, 148},
        {QStringLiteral("lstick_button"), QStringLiteral("Left stick click (L3)"), 150, 148},
        {QStringLiteral("rstick_up"), QStringLiteral("Right stick up"), 270, 124},
        {QStringLiteral("rstick_down"), QStringLiteral("Right stick down"), 270, 172},
        {QStringLiteral("rstick_left"), QStringLiteral("Right stick left"), 246, 148},
        {QStringLiteral("rstick_right"), QStringLiteral("Right stick right"), 294, 148},
        {QStringLiteral("rstick_button"), QStringLiteral("Right stick click (R3)"), 270, 148},
    };
    return targets;
}

// Letter case is ignored; an unknown name gives -1, which callers must check before using it as an
// index.
int TargetIndex(const QString& name)
{
    const QList<Target>& targets = Targets();
    for (int i = 0; i < targets.size(); ++i)
        if (targets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Each choice is "label|key", which KeyChoiceLabel and KeyChoiceKey take apart again. None has
// nothing after the bar, so its key is empty and means that no key is chosen.
QStringList KeyChoices()
{
    QStringList choices = {
        QStringLiteral("None|"),
        QStringLiteral("Space|space"),
        QStringLiteral("Return|return"),
        QStringLiteral("Left Alt|lalt"),
        QStringLiteral("Right Alt|ralt"),
        QStringLiteral("Left Ctrl|lctrl"),
        QStringLiteral("Right Ctrl|rctrl"),
        QStringLiteral("Left Shift|lshift"),
        QStringLiteral("Right Shift|rshift"),
        QStringLiteral("Tab|tab"),
        QStringLiteral("Backspace|backspace"),
        QStringLiteral("Left Windows key|lsuper"),
        QStringLiteral("Right Windows key|rsuper"),
    };
    // Letters show in upper case but carry the lower-case key, as in "A|a"; digits are the same on
    // both sides.
    for (char c = 'A'; c <= 'Z'; ++c)
        choices.append(QString(QLatin1Char(c)) + QLatin1Char('|') + QChar::fromLatin1(c).toLower());
    for (char c = '0'; c <= '9'; ++c)
        choices.append(QString(QLatin1Char(c)) + QLatin1Char('|') + QLatin1Char(c));
    return choices;
}

QString KeyChoiceLabel(const QString& choice)
{
    return choice.section(QLatin1Char('|'), 0, 0);
}

QString KeyChoiceKey(const QString& choice)
{
    return choice.section(QLatin1Char('|'), 1, 1);
}

const QStringList& StyleNames()
{
    static const QStringList names = {QStringLiteral("Xbox"), QStringLiteral("PlayStation"),
        QStringLiteral("CD32 pad"), QStringLiteral("Nintendo Switch")};
    return names;
}

// An empty Nintendo text falls back to the Xbox one, so a caller may leave it empty where the two
// agree. An unknown style also gets the Xbox text.
QString Pick(
    int style, const QString& xbox, const QString& playStation, const QString& cd32, const QString& nintendo)
{
    switch (style) {
    case PlayStation:
        return playStation;
    case Cd32:
        return cd32;
    case Switch:
        return nintendo.isEmpty() ? xbox : nintendo;
    default:
        return xbox;
    }
}

// The first match wins and an unrecognised name keeps the current style. The two generic names are
// compared whole: "Xbox Wireless Controller" contains "wireless controller" and would be taken for
// a PlayStation pad if a part were enough.
int GuessStyle(const QString& name, int current)
{
    const QString lower = name.toLower();
    if (Contains(lower, "cd32"))
        return Cd32;
    if (Contains(lower, "nintendo") || Contains(lower, "switch") || Contains(lower, "joy-con")
        || Contains(lower, "joycon") || lower == QLatin1String("pro controller"))
        return Switch;
    if (Contains(lower, "dualshock") || Contains(lower, "dualsense") || Contains(lower, "ps4")
        || Contains(lower, "ps5") || Contains(lower, "ps3") || Contains(lower, "playstation")
        || lower == QLatin1String("wireless controller"))
        return PlayStation;
    if (Contains(lower, "xbox") || Contains(lower, "xinput"))
        return Xbox;
    return current;
}

// An index out of range gives an empty string, so a step of -1 can be passed. The table's wording
// comes first, and the general label is the fallback.
QString LabelFor(int style, int target)
{
    if (target < 0 || target >= Targets().size())
        return {};
    const Target& t = Targets()[target];
    for (const StyleLabels& labels : kStyleLabels) {
        if (t.name == QLatin1String(labels.target))
            return Pick(style, QString::fromUtf8(labels.xbox), QString::fromUtf8(labels.playStation),
                QString::fromUtf8(labels.cd32), QString::fromUtf8(labels.nintendo));
    }
    // Only stick directions get here, since the stick clicks have rows of their own; lstick_up
    // becomes "Left stick up (none on a CD32 pad)".
    if (style == Cd32 && t.name.contains(QLatin1String("stick_")))
        return t.label + QStringLiteral(" (none on a CD32 pad)");
    return t.label;
}

// Makes a stored input readable: "button_3" becomes "Button 3", "axis_2_neg" becomes "Axis 2 -"
// and "hat_0_up" becomes "Hat 0 up". Text with too few fields or another kind comes back
// unchanged. Splitting an empty string still gives one field, so first() is valid.
QString InputText(const QString& input)
{
    const QStringList fields = input.split(QLatin1Char('_'));
    const QString& kind = fields.first();
    if (kind == QLatin1String("button") && fields.size() >= 2)
        return QStringLiteral("Button ") + fields[1];
    if (kind == QLatin1String("axis") && fields.size() >= 3)
        return QStringLiteral("Axis ") + fields[1]
            + (fields[2] == QLatin1String("neg") ? QStringLiteral(" -") : QStringLiteral(" +"));
    if (kind == QLatin1String("hat") && fields.size() >= 3)
        return QStringLiteral("Hat ") + fields[1] + QLatin1Char(' ') + fields[2];
    return input;
}

// Centres the picture; on a canvas narrower than the picture the result is negative and both sides
// are cut.
int PictureOffset(int canvasWidth)
{
    return (canvasWidth - kPictureWidth) / 2;
}

bool SticksUp(int style)
{
    return style == Xbox || style == Switch;
}

// For styles with the left stick on top, D-pad and left stick trade places: dpad_up goes from (95,
// 74) to (150, 127) and lstick_up from (150, 124) to (95, 71). The right stick stays put. The
// target must be a valid index, as it is not checked here.
QPoint Position(int style, int target)
{
    const Target& t = Targets()[target];
    QPoint place(t.x, t.y);
    if (SticksUp(style)) {
        if (t.name.startsWith(QLatin1String("dpad_")))
            place += kDpadShift;
        else if (t.name.startsWith(QLatin1String("lstick_")))
            place -= kDpadShift;
    }
    return place;
}

QSize SizeOf(int target)
{
    const QString name = Targets()[target].name;
    if (Contains(name, "shoulder") || Contains(name, "trigger"))
        return {60, 12};
    if (name.startsWith(QLatin1String("dpad")))
        return {18, 18};
    // Has to come before the "_button" test below, which these two names would also pass and then
    // get the size of a round button.
    if (name == QLatin1String("select_button") || name == QLatin1String("start_button"))
        return {24, 10};
    if (name.endsWith(QLatin1String("_button")))
        return {20, 20};
    return {10, 10};
}

// Select and start are bars like the shoulders and triggers, although their names end in
// "_button"; this goes with their flat size in SizeOf.
Shape ShapeOf(int target)
{
    const QString name = Targets()[target].name;
    if (Contains(name, "shoulder") || Contains(name, "trigger") || name == QLatin1String("select_button")
        || name == QLatin1String("start_button"))
        return Shape::Bar;
    return name.startsWith(QLatin1String("dpad")) ? Shape::Square : Shape::Circle;
}

// Picks the nearest centre, not the first shape under the click, because the stick targets lie
// close together. With no offset and the PlayStation style, a click at (150, 135) is 11 from
// lstick_up and 13 from lstick_button, so lstick_up is hit. The result is -1 when no centre is
// near enough.
int HitTarget(int style, int canvasWidth, QPoint click)
{
    const int offset = PictureOffset(canvasWidth);
    double best = kHitRadius;
    int hit = -1;
    for (int i = 0; i < Targets().size(); ++i) {
        const QPoint centre = Position(style, i);
        const double dx = click.x() - offset - centre.x();
        const double dy = click.y() - centre.y();
        const double distance = std::sqrt(dx * dx + dy * dy);
        // Strictly nearer: a centre exactly 15 away is no hit, and of two equally near ones the
        // earlier target stays.
        if (best > distance) {
            best = distance;
            hit = i;
        }
    }
    return hit;
}

} // namespace PadMap
