// How the pad picture is painted: the controller from filled shapes, then each target's line, dot,
// label and field, then the help line, the note and the hovered target's lines in the room that no
// field, label, pointer line or part of the pad takes.

#include "windows/gamesettings/PadCanvas.h"

#include "app/App.h"
#include "appearance/Contrast.h"
#include "appearance/Theme.h"
#include "fsuae/GameSettingsButtons.h"
#include "fsuae/GameSettingsGeometry.h"
#include "fsuae/GameSettingsTables.h"
#include "fsuae/GameSettingsWords.h"
#include "windows/gamesettings/PadTextRoom.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace GS = GameSettings;

namespace {

struct PadShape {
    QRgb colour;
    bool round; // a rounded rectangle, else an ellipse
    QRect rect;
    int arc;
};

// The controller, back to front.
const PadShape kPadShapes[] = {
    {qRgb(70, 72, 80), true, {300, 140, 60, 18}, 8},
    {qRgb(70, 72, 80), true, {520, 140, 60, 18}, 8},
    {qRgb(90, 92, 102), true, {290, 164, 80, 16}, 8},
    {qRgb(90, 92, 102), true, {510, 164, 80, 16}, 8},
    {qRgb(52, 54, 62), false, {250, 250, 170, 190}, 0},
    {qRgb(52, 54, 62), false, {460, 250, 170, 190}, 0},
    {qRgb(52, 54, 62), true, {260, 176, 360, 170}, 90},
    {qRgb(36, 37, 44), false, {286, 206, 88, 88}, 0},
    {qRgb(36, 37, 44), false, {506, 206, 88, 88}, 0},
    {qRgb(22, 22, 26), true, {318, 214, 24, 72}, 6},
    {qRgb(22, 22, 26), true, {294, 238, 72, 24}, 6},
    {qRgb(0xE8, 0xC2, 0x30), false, {539, 211, 22, 22}, 0},
    {qRgb(0x3F, 0xAF, 0x4F), false, {511, 239, 22, 22}, 0},
    {qRgb(0x3F, 0x6F, 0xD8), false, {567, 239, 22, 22}, 0},
    {qRgb(0xD8, 0x42, 0x3F), false, {539, 267, 22, 22}, 0},
    {qRgb(22, 22, 26), true, {400, 246, 24, 12}, 6},
    {qRgb(22, 22, 26), true, {456, 246, 24, 12}, 6},
    {qRgb(30, 30, 36), false, {354, 292, 64, 64}, 0},
    {qRgb(30, 30, 36), false, {462, 292, 64, 64}, 0},
    {qRgb(66, 68, 78), false, {366, 304, 40, 40}, 0},
    {qRgb(66, 68, 78), false, {474, 304, 40, 40}, 0},
};

const QColor kOwnLine(255, 176, 64);
const QColor kPlainLine(110, 110, 120);
const QColor kBox(235, 235, 240);
const QColor kBoxEdge(120, 120, 130);
const QColor kGameText(70, 90, 140);
const QColor kUnsetText(130, 130, 140);
const QColor kHelpText(220, 220, 230);
const QColor kGameHoverText(200, 200, 210);
constexpr int kBoxTextWidth = 184;
// The texts beside the pad: their size, the widest row, the narrowest row worth writing on, the room
// kept above them and between two texts.
constexpr int kTextPoints = 12;
constexpr int kWrapWidth = 408;
constexpr int kNarrowestRow = 120;
constexpr int kTextTop = 4;
constexpr int kTextGap = 5;
// The labels above the fields: their size, the smallest they shrink to, their height and the room
// kept between a label and the pad.
constexpr int kLabelPoints = 11;
constexpr int kSmallestLabel = 7;
constexpr int kLabelHeight = 16;
constexpr int kLabelGap = 4;

void PadRoundRect(QPainter& g, const QRect& rect, int arc)
{
    // The arc is the corner ellipse's width and height.
    g.drawRoundedRect(rect, arc / 2.0, arc / 2.0);
}

// Texts and lines on the picture's background read whatever the theme makes of it; a highlight
// takes the accent colour when that reads there.
QColor OnDeep(const QColor& ink)
{
    return Theme::ReadableOn(ink, Theme::Deep());
}

QColor LitInk()
{
    return OnDeep(Theme::Accent());
}

// Where a label starts: 2 pixels into its box, unless it would run past the canvas's right edge; then
// it ends 2 pixels inside its box's right end.
int LabelLeft(int boxLeft, int width)
{
    if (boxLeft + 2 + width <= GS::kCanvasWidth)
        return boxLeft + 2;
    return std::max(0, boxLeft + GS::kFieldWidth - 2 - width);
}

// The area the controller's shapes cover.
QRect PadArea()
{
    QRect area;
    for (const PadShape& shape : kPadShapes)
        area |= shape.rect;
    return area;
}

// How far the pad's parts reach towards one side within the rows from top to bottom (exclusive): the
// leftmost left edge for the left side, the rightmost right edge for the right one.
int PadReach(bool left, int top, int bottom)
{
    int reach = left ? GS::kCanvasWidth : 0;
    for (const PadShape& shape : kPadShapes) {
        const QRect& r = shape.rect;
        if (r.top() >= bottom || r.top() + r.height() <= top)
            continue;
        reach = left ? std::min(reach, r.left()) : std::max(reach, r.left() + r.width());
    }
    return reach;
}

QFont Sized(QFont font, int points, bool bold)
{
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

void PadFont(QPainter& g, int points, bool bold, bool italic)
{
    QFont font = Sized(g.font(), points, bold);
    font.setItalic(italic);
    g.setFont(font);
}

} // namespace

void PadCanvas::paintEvent(QPaintEvent*)
{
    LAST_STEP("GameSettingsWindow.OnPadPaint");
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(rect(), Theme::Deep());
    PaintPad(g);
    PadFont(g, 11, false, false);
    for (int i = 0; i < GS::kTargetCount; ++i)
        PaintField(g, i);
    if (dragFrom >= 0 && dragMoved) {
        const QPoint corner = GS::FieldCorner(dragFrom);
        g.setPen(QPen(LitInk(), 2));
        g.drawLine(corner + QPoint(GS::kFieldWidth / 2, GS::kFieldHeight / 2), dragAt);
    }
    PaintTexts(g);
}

void PadCanvas::PaintPad(QPainter& g) const
{
    g.setPen(Qt::NoPen);
    for (const PadShape& shape : kPadShapes) {
        g.setBrush(QColor(shape.colour));
        if (shape.round)
            PadRoundRect(g, shape.rect, shape.arc);
        else
            g.drawEllipse(shape.rect);
    }
}

void PadCanvas::PaintField(QPainter& g, int i) const
{
    const GS::Target& target = GS::Targets()[i];
    const QPoint corner = GS::FieldCorner(i);
    const QString own = model.ActionOf(i);
    const QString game = model.GameActionOf(i);
    const bool lit = i == hover || i == dragFrom || i == swapFrom;
    const QColor line = lit ? LitInk() : (!own.isEmpty() ? kOwnLine : kPlainLine);

    g.setPen(QPen(line, lit ? 2 : 1));
    g.drawLine(GS::PointerLine(i));
    g.setPen(Qt::NoPen);
    g.setBrush(line);
    g.drawEllipse(QRect(target.px - 3, target.py - 3, 6, 6));

    const TextPlace label = LabelPlace(i);
    PadFont(g, label.points, true, false);
    g.setPen(lit ? LitInk() : label.ink);
    g.drawText(label.place.left(), corner.y() - 4, target.label);
    PadFont(g, 11, false, false);

    const QRect box(corner, QSize(GS::kFieldWidth, GS::kFieldHeight));
    g.setBrush(lit ? QColor(Qt::white) : kBox);
    g.setPen(lit ? Theme::Accent() : kBoxEdge);
    PadRoundRect(g, box, 6);

    QString text = QStringLiteral("(not set)");
    QColor ink = kUnsetText;
    if (!own.isEmpty()) {
        text = GS::Friendly(own);
        ink = Qt::black;
    } else if (!game.isEmpty()) {
        text = QStringLiteral("game: ") + GS::Friendly(game);
        ink = kGameText;
        PadFont(g, 11, false, true);
    }
    g.setPen(ink);
    g.drawText(corner + QPoint(8, 16), g.fontMetrics().elidedText(text, Qt::ElideRight, kBoxTextWidth));
    PadFont(g, 11, false, false);

    if (!own.isEmpty() && own.compare(game, Qt::CaseInsensitive) != 0) {
        g.setPen(Qt::NoPen);
        g.setBrush(Theme::Accent());
        g.drawEllipse(QRect(corner.x() + 190, corner.y() + 3, 6, 6));
    }
}

PadCanvas::TextPlace PadCanvas::LabelPlace(int i) const
{
    const GS::Target& target = GS::Targets()[i];
    const QPoint corner = GS::FieldCorner(i);
    const int top = corner.y() - kLabelHeight;
    const int reach = PadReach(target.left, top, corner.y());
    TextPlace label{target.label, {}, {}, kLabelPoints, true, OnDeep(kOwnLine)};
    // A label too wide for the room between its side's edge and the pad takes a smaller size.
    for (;; --label.points) {
        const int width
            = QFontMetrics(Sized(font(), label.points, true), this).horizontalAdvance(target.label);
        label.place = QRect(LabelLeft(corner.x(), width), top, width, kLabelHeight);
        const bool clear = target.left ? label.place.left() + width + kLabelGap <= reach
                                       : label.place.left() >= reach + kLabelGap;
        if (clear || label.points <= kSmallestLabel)
            break;
    }
    label.lines = {{label.text, label.place}};
    return label;
}

PadTextRoom PadCanvas::Room() const
{
    QList<QRect> areas{PadArea()};
    QList<QLine> lines;
    for (int i = 0; i < GS::kTargetCount; ++i) {
        areas.append(QRect(GS::FieldCorner(i), QSize(GS::kFieldWidth, GS::kFieldHeight)));
        areas.append(LabelPlace(i).place);
        lines.append(GS::PointerLine(i));
    }
    return PadTextRoom(areas, lines, GS::kCanvasWidth);
}

bool PadCanvas::Flow(const PadTextRoom& room, Band& band, const QString& text, bool bold, const QColor& ink,
    QList<TextPlace>& places) const
{
    const QFont f = Sized(font(), kTextPoints, bold);
    const QFontMetrics metrics(f, this);
    const int rowHeight = metrics.lineSpacing();
    QTextLayout layout(text, f, this);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    TextPlace place{{}, {}, {}, kTextPoints, bold, ink};
    int top = band.next;
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const int width = std::min(kWrapWidth, 2 * room.HalfWidth(top, top + rowHeight));
        if (top + rowHeight > band.bottom || width < kNarrowestRow) {
            fits = false;
            break;
        }
        line.setLineWidth(width);
        const QString row = text.mid(line.textStart(), line.textLength()).trimmed();
        const int rowWidth = metrics.horizontalAdvance(row);
        place.lines.append({row, QRect(room.Middle() - rowWidth / 2, top, rowWidth, rowHeight)});
        top += rowHeight;
    }
    layout.endLayout();
    if (!fits)
        return false;
    QStringList rows;
    for (const TextLine& row : std::as_const(place.lines)) {
        rows.append(row.text);
        place.place |= row.place;
    }
    place.text = rows.join(QLatin1Char('\n'));
    places.append(place);
    band.next = top + kTextGap;
    return true;
}

QList<PadCanvas::TextPlace> PadCanvas::TextPlaces() const
{
    QList<TextPlace> places;
    const PadTextRoom room = Room();
    const QRect pad = PadArea();
    // Above the pad, between the pointer lines of the top fields; under it, between those of the lowest
    // ones and on below the fields.
    Band upper{kTextTop, pad.top() - kTextTop};
    Band lower{pad.top() + pad.height() + kTextTop + 2, INT_MAX};
    Flow(room, lower,
        swapFrom >= 0
            ? QStringLiteral("Click the button to swap ") + GS::Targets()[swapFrom].label
                + QStringLiteral(" with (Esc: never mind).")
            : QStringLiteral("Drag a button onto another to swap them. Point at a button and press a "
                             "key to give it that key. Click: pick an action. Right-click: swap, "
                             "copy, back to the game's."),
        false, OnDeep(kHelpText), places);
    if (!note.isEmpty())
        Flow(room, lower, note, false, OnDeep(kOwnLine), places);
    if (hover < 0)
        return places;
    QStringList lines{
        GS::Targets()[hover].label + QStringLiteral(":  ") + GS::Friendly(model.NowActionOf(hover))};
    const QString own = model.ActionOf(hover);
    const QString game = model.GameActionOf(hover);
    if (!own.isEmpty() && !game.isEmpty() && own.compare(game, Qt::CaseInsensitive) != 0)
        lines.append(QStringLiteral("the game's: ") + GS::Friendly(game));
    // The pointed target's lines stay together: under the pad when they don't fit above it.
    const QList<TextPlace> before = places;
    for (Band* band : {&upper, &lower}) {
        bool fits = Flow(room, *band, lines.first(), true, LitInk(), places);
        if (fits && lines.size() > 1)
            fits = Flow(room, *band, lines.last(), false, OnDeep(kGameHoverText), places);
        if (fits)
            break;
        places = before;
    }
    return places;
}

int PadCanvas::NeededHeight() const
{
    int bottom = 0;
    for (const TextPlace& text : TextPlaces())
        bottom = std::max(bottom, text.place.top() + text.place.height() + kTextTop);
    return std::max(GS::kCanvasHeight, bottom);
}

void PadCanvas::Redraw()
{
    const int needed = NeededHeight();
    if (needed != height()) {
        resize(width(), needed);
        emit heightChanged();
    }
    update();
}

void PadCanvas::PaintTexts(QPainter& g) const
{
    for (const TextPlace& text : TextPlaces()) {
        PadFont(g, text.points, text.bold, false);
        g.setPen(text.ink);
        for (const TextLine& line : text.lines)
            g.drawText(line.place, Qt::AlignLeft | Qt::AlignTop, line.text);
    }
}
