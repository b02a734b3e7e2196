// How the pad picture is painted: the controller from filled shapes, then each target's line, dot,
// label and field, then the help line, the note and the hovered target's lines in the bands that no
// pointer line crosses.

#include "windows/gamesettings/PadCanvas.h"

#include "app/App.h"
#include "appearance/Contrast.h"
#include "appearance/Theme.h"
#include "fsuae/GameSettingsButtons.h"
#include "fsuae/GameSettingsGeometry.h"
#include "fsuae/GameSettingsTables.h"
#include "fsuae/GameSettingsWords.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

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

void PadFont(QPainter& g, int points, bool bold, bool italic)
{
    QFont font = g.font();
    font.setPointSize(points);
    font.setBold(bold);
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
    const QPoint from = target.left ? corner + QPoint(GS::kFieldWidth, 12) : corner + QPoint(0, 12);
    g.drawLine(from, QPoint(target.px, target.py));
    g.setPen(Qt::NoPen);
    g.setBrush(line);
    g.drawEllipse(QRect(target.px - 3, target.py - 3, 6, 6));

    PadFont(g, 11, true, false);
    g.setPen(lit ? LitInk() : OnDeep(kOwnLine));
    g.drawText(
        LabelLeft(corner.x(), g.fontMetrics().horizontalAdvance(target.label)), corner.y() - 4, target.label);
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

PadCanvas::TextPlace PadCanvas::Wrapped(
    const QRect& band, const QString& text, int points, bool bold, const QColor& ink) const
{
    QFont f = font();
    f.setPointSize(points);
    f.setBold(bold);
    const QFontMetrics metrics(f, this);
    QTextLayout layout(text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QString shown;
    int height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(band.width());
        if (height + metrics.lineSpacing() > band.height()) {
            // The band is full: its last line ends in "…".
            if (shown.isEmpty())
                break;
            const qsizetype lastEnd = shown.size();
            const qsizetype lastStart = shown.lastIndexOf(QLatin1Char('\n')) + 1;
            shown = shown.left(lastStart)
                + metrics.elidedText(shown.mid(lastStart, lastEnd - lastStart) + QStringLiteral(" ")
                        + text.mid(line.textStart()),
                    Qt::ElideRight, band.width());
            break;
        }
        if (!shown.isEmpty())
            shown += QLatin1Char('\n');
        shown += text.mid(line.textStart(), line.textLength()).trimmed();
        height += metrics.lineSpacing();
    }
    layout.endLayout();
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return {shown, QRect(band.left(), band.top(), widest, height), points, bold, ink};
}

QList<PadCanvas::TextPlace> PadCanvas::TextPlaces() const
{
    QList<TextPlace> places;
    // Under the pad, between the pointer lines of the lowest fields.
    const QRect lower(306, 446, 268, GS::kCanvasHeight - 446);
    // Above the pad, between the pointer lines of the triggers.
    const QRect upper(330, 4, 220, 132);
    const TextPlace help = Wrapped(lower,
        swapFrom >= 0
            ? QStringLiteral("Click the button to swap ") + GS::Targets()[swapFrom].label
                + QStringLiteral(" with (Esc: never mind).")
            : QStringLiteral("Drag a button onto another to swap them. Point at a button and press a "
                             "key to give it that key. Click: pick an action. Right-click: swap, "
                             "copy, back to the game's."),
        12, false, OnDeep(kHelpText));
    places.append(help);
    if (hover < 0) {
        if (!note.isEmpty())
            places.append(Wrapped(upper, note, 12, false, OnDeep(kOwnLine)));
        return places;
    }
    // The pointed target's lines take the note's band while it is pointed at.
    const TextPlace now = Wrapped(upper,
        GS::Targets()[hover].label + QStringLiteral(":  ") + GS::Friendly(model.NowActionOf(hover)), 12, true,
        LitInk());
    places.append(now);
    const QString own = model.ActionOf(hover);
    const QString game = model.GameActionOf(hover);
    if (!own.isEmpty() && !game.isEmpty() && own.compare(game, Qt::CaseInsensitive) != 0) {
        const int top = now.place.bottom() + 5;
        const TextPlace games = Wrapped(QRect(upper.left(), top, upper.width(), upper.bottom() - top),
            QStringLiteral("the game's: ") + GS::Friendly(game), 12, false, OnDeep(kGameHoverText));
        if (!games.text.isEmpty())
            places.append(games);
    }
    return places;
}

void PadCanvas::PaintTexts(QPainter& g) const
{
    for (const TextPlace& text : TextPlaces()) {
        PadFont(g, text.points, text.bold, false);
        g.setPen(text.ink);
        g.drawText(text.place, Qt::AlignLeft | Qt::AlignTop, text.text);
    }
}
