/*
 * Paints the controller picture and reports where it is pressed. Each paint reads the session
 * afresh and works in layers: the body, the filled targets with their outlines, the letters or
 * symbols, and last the rings of the two fire buttons, so later layers lie on top. Small helpers
 * pick colour, outline and text from the style and the session, while places, sizes and shapes
 * come from shared functions indexed by target. After a change in the session the owner has to
 * call update(), as nothing here watches it.
 */
#include "windows/padmap/PadPicture.h"

#include "app/App.h"
#include "input/padmap/MapSession.h"
#include "input/padmap/PadTargets.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace PadMap;

namespace {

QColor Hex(const char* rgb)
{
    return QColor(QLatin1String(rgb));
}

const char* BodyColour(int style)
{
    static const char* const colours[] = {"#3A3F47", "#2F3440", "#151515", "#2E2E33"};
    // The style is the index. Values outside the table take the nearest end: -1 gives the first
    // colour and 7 the last.
    return colours[std::clamp(style, 0, 3)];
}

bool IsFace(const QString& name)
{
    return name == QLatin1String("south_button") || name == QLatin1String("east_button")
        || name == QLatin1String("west_button") || name == QLatin1String("north_button");
}

// The last text goes to whatever is not one of the first three names, so callers check with IsFace
// first.
QString Choose4(
    const QString& target, const char* south, const char* east, const char* west, const char* other)
{
    if (target.compare(QLatin1String("south_button"), Qt::CaseInsensitive) == 0)
        return QLatin1String(south);
    if (target.compare(QLatin1String("east_button"), Qt::CaseInsensitive) == 0)
        return QLatin1String(east);
    if (target.compare(QLatin1String("west_button"), Qt::CaseInsensitive) == 0)
        return QLatin1String(west);
    return QLatin1String(other);
}

// Meant for face buttons only, since another name would get the north colour. PlayStation and
// Switch use one dark fill for all four; what is left after Xbox shares the second set of colours.
const char* FaceFill(const QString& name, int style)
{
    if (style == PlayStation)
        return "#1E2128";
    if (style == Switch)
        return "#1E1E22";
    const bool xbox = style == Xbox;
    if (name == QLatin1String("south_button"))
        return xbox ? "#3FA34D" : "#D62C2C";
    if (name == QLatin1String("east_button"))
        return xbox ? "#D9363E" : "#2D5FD8";
    if (name == QLatin1String("west_button"))
        return xbox ? "#2E6FD9" : "#2FA84F";
    return xbox ? "#E8C531" : "#E8C82E";
}

// Later choices overwrite earlier ones: grey, the face colour, the CD32 changes, and last the
// bright fill of an active target, which therefore shows on all styles.
QColor Fill(const MapSession& s, int i)
{
    const QString& name = Targets()[i].name;
    const char* colour = "#7D848E";
    if (IsFace(name))
        colour = FaceFill(name, s.style);
    if (s.style == Cd32) {
        if (name == QLatin1String("start_button"))
            colour = "#5A5A5A";
        // These get a fill close to the dark CD32 body and so hardly stand out. The search for
        // "stick" also catches longer names that contain it.
        if (name.contains(QLatin1String("stick")) || name.contains(QLatin1String("trigger"))
            || name == QLatin1String("select_button") || name == QLatin1String("menu_button"))
            colour = "#2C2C2C";
    }
    if (s.TargetActive(i))
        colour = "#4FE3FF";
    return Hex(colour);
}

// The first match wins: active, then the step being asked for, then mapped. A mapped target that
// is asked for again is therefore orange, not green.
QPen Outline(const MapSession& s, int i)
{
    if (s.TargetActive(i))
        return QPen(Hex("#FFFFFF"), 4);
    if (s.step == i)
        return QPen(Hex("#FFA12E"), 4);
    if (!s.maps[i].isEmpty())
        return QPen(Hex("#3FD05B"), 3);
    return QPen(Hex("#9AA1AA"), 1);
}

// Uses the painter's current pen and brush, which the caller sets. The arcs value is the width of
// a whole corner, so 8 gives a radius of 4.
void DrawShape(QPainter& g, Shape shape, const QRect& box, bool fill, int arcs)
{
    if (shape == Shape::Bar)
        g.drawRoundedRect(box, arcs / 2.0, arcs / 2.0);
    else if (shape == Shape::Circle)
        g.drawEllipse(box);
    else if (fill)
        g.fillRect(box, g.brush());
    else
        g.drawRect(box);
}

// An empty result means no text is drawn: PlayStation faces get symbols instead, and CD32 faces
// and triggers stay blank.
QString LabelText(int style, const QString& name)
{
    if (IsFace(name)) {
        if (style == Xbox)
            return Choose4(name, "A", "B", "X", "Y");
        if (style == Switch)
            return Choose4(name, "B", "A", "Y", "X");
        return {};
    }
    if (name == QLatin1String("left_shoulder"))
        return Pick(
            style, QStringLiteral("LB"), QStringLiteral("L1"), QStringLiteral("<<"), QStringLiteral("L"));
    if (name == QLatin1String("right_shoulder"))
        return Pick(
            style, QStringLiteral("RB"), QStringLiteral("R1"), QStringLiteral(">>"), QStringLiteral("R"));
    if (name == QLatin1String("left_trigger"))
        return Pick(style, QStringLiteral("LT"), QStringLiteral("L2"), QString(), QStringLiteral("ZL"));
    if (name == QLatin1String("right_trigger"))
        return Pick(style, QStringLiteral("RT"), QStringLiteral("R2"), QString(), QStringLiteral("ZR"));
    return {};
}

// Draws the cross, circle, square or, for any other name, the triangle around the given centre. It
// leaves its own pen and no brush on the painter, so the next drawing must set what it needs.
void PlaySymbol(QPainter& g, const QString& target, int x, int y)
{
    g.setBrush(Qt::NoBrush);
    if (target == QLatin1String("south_button")) {
        g.setPen(QPen(Hex("#7DA7E8"), 2));
        g.drawLine(x - 5, y - 5, x + 5, y + 5);
        g.drawLine(x - 5, y + 5, x + 5, y - 5);
    } else if (target == QLatin1String("east_button")) {
        g.setPen(QPen(Hex("#E8505B"), 2));
        g.drawEllipse(x - 6, y - 6, 12, 12);
    } else if (target == QLatin1String("west_button")) {
        g.setPen(QPen(Hex("#D98CC9"), 2));
        g.drawRect(x - 5, y - 5, 11, 11);
    } else {
        g.setPen(QPen(Hex("#40C8A0"), 2));
        g.drawLine(x, y - 6, x - 6, y + 5);
        g.drawLine(x - 6, y + 5, x + 6, y + 5);
        g.drawLine(x + 6, y + 5, x, y - 6);
    }
}

void SetFont(QPainter& g, int size, bool bold)
{
    // This is a copy, so it has no effect until it is handed back to the painter.
    QFont font = g.font();
    font.setPointSize(size);
    font.setBold(bold);
    g.setFont(font);
}

void DrawBody(QPainter& g, int style, int offset, int width, int height)
{
    // The background fills the whole widget; only the controller itself is moved by the offset.
    g.fillRect(0, 0, width, height, Hex("#22262C"));
    g.setPen(Qt::NoPen);
    g.setBrush(Hex(BodyColour(style)));
    g.drawRoundedRect(40 + offset, 26, 340, 172, 40, 40);
    // The coloured patches cover the two lower ends of the body: they reach down to 198, the same
    // bottom edge as 26 + 172.
    if (style == Switch) {
        g.setBrush(Hex("#00A0DC"));
        g.drawRoundedRect(40 + offset, 120, 70, 78, 20, 20);
        g.setBrush(Hex("#FF4554"));
        g.drawRoundedRect(310 + offset, 120, 70, 78, 20, 20);
    }
    if (style == PlayStation) {
        g.setBrush(Hex("#252A33"));
        g.drawRoundedRect(168 + offset, 34, 84, 40, 5, 5);
        g.fillRect(186 + offset, 28, 48, 3, Hex("#3C78D8"));
    }
    if (style == Cd32) {
        g.setPen(Hex("#9A9A9A"));
        SetFont(g, 11, true);
        g.drawText(196 + offset, 150, QStringLiteral("CD32"));
        // Leaves before the stick wells, which this style does not have.
        return;
    }
    g.setBrush(Hex("#30343B"));
    // The left well is centred on (95, 95) or (150, 148) before the offset, the right one stays at
    // (270, 148). These numbers stand apart from Position(), so moving a stick there does not move
    // its well.
    if (SticksUp(style))
        g.drawEllipse(71 + offset, 71, 48, 48);
    else
        g.drawEllipse(126 + offset, 124, 48, 48);
    g.drawEllipse(246 + offset, 124, 48, 48);
}

} // namespace

PadPicture::PadPicture(QWidget* parent, const MapSession& session)
    : QWidget(parent)
    , session(session)
{
    setObjectName(QStringLiteral("Pic"));
}

void PadPicture::paintEvent(QPaintEvent*)
{
    LAST_STEP("PadMapWindow.OnPicPaint");
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const int style = session.style;
    // Worked out at each paint, so the picture follows the widget's width.
    const int offset = PictureOffset(width());
    DrawBody(g, style, offset, width(), height());
    SetFont(g, 10, false);
    const int count = int(Targets().size());
    for (int i = 0; i < count; ++i) {
        const QPoint at = Position(style, i) + QPoint(offset, 0);
        const QSize size = SizeOf(i);
        const Shape shape = ShapeOf(i);
        // Position gives the centre: a 20 by 10 target at (100, 50) gets a box starting at (90,
        // 45).
        const QRect box(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height());
        g.setPen(Qt::NoPen);
        g.setBrush(Fill(session, i));
        DrawShape(g, shape, box, true, 8);
        const QPen pen = Outline(session, i);
        // Pushes the outline outside the fill by half the pen and one pixel more: a pen of 4 gives
        // 3, a pen of 1 gives 1.
        const int m = pen.width() / 2 + 1;
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        DrawShape(g, shape, box.adjusted(-m, -m, m, m), false, 10);
    }
    // A second pass, so that no neighbour's fill or outline can cover a text.
    for (int i = 0; i < count; ++i) {
        const QString& name = Targets()[i].name;
        const QPoint at = Position(style, i) + QPoint(offset, 0);
        if (style == PlayStation && IsFace(name)) {
            PlaySymbol(g, name, at.x(), at.y());
            continue;
        }
        const QString text = LabelText(style, name);
        if (text.isEmpty())
            continue;
        // White would be hard to read on the yellow Xbox button and on the bright fill of an
        // active target.
        const bool dark = (style == Xbox && name == QLatin1String("north_button")) || session.TargetActive(i);
        g.setPen(Hex(dark ? "#202020" : "#FFFFFF"));
        // The y of drawText is the baseline, so 4 pixels down brings the letters near the middle.
        g.drawText(at.x() - g.fontMetrics().horizontalAdvance(text) / 2, at.y() + 4, text);
    }
    // The joystick's two fire buttons: FS-UAE's fire and its second button.
    SetFont(g, 10, true);
    for (int i = 0; i < count; ++i) {
        const QString& name = Targets()[i].name;
        const bool fire = name == QLatin1String("south_button");
        // The south button is tested first: if it is also the second button, it gets FIRE and no
        // 2ND.
        if (!fire && name != session.buttonTwo)
            continue;
        const QPoint at = Position(style, i) + QPoint(offset, 0);
        g.setPen(QPen(Hex("#FFC83D"), 2));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(at.x() - 16, at.y() - 16, 32, 32);
        g.setPen(QPen(Hex("#FFC83D"), 1));
        if (fire) {
            const QString word = QStringLiteral("FIRE");
            g.drawText(at.x() - g.fontMetrics().horizontalAdvance(word) / 2, at.y() + 30, word);
        } else {
            const QString word = QStringLiteral("2ND");
            // The word ends 20 pixels left of the centre, 4 outside the ring's radius of 16, while
            // FIRE stands below its ring.
            g.drawText(at.x() - 20 - g.fontMetrics().horizontalAdvance(word), at.y() + 4, word);
        }
    }
}

void PadPicture::mousePressEvent(QMouseEvent* event)
{
    LAST_STEP("PadMapWindow.OnPicMouseDown");
    // Sent on the press, not the release, in widget coordinates that still contain the picture's
    // offset.
    emit clicked(event->position().toPoint());
    event->accept();
}
