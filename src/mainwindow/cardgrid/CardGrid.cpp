/*
 * Paints the shown games as cards on a canvas and turns presses, wheel turns and tip requests into
 * calls on the host. Painting, hit tests and tips derive the same metrics from the canvas width,
 * the size setting and the scroll value, so a point leads to the card drawn there. A paint draws
 * the visible rows, queues missing thumbnails, starts the queued downloads and then arms a timer.
 * That timer scales thumbnails just outside the view one at a time, and finally lets go of the
 * scaled copies that are no longer near.
 */
#include "mainwindow/cardgrid/CardGrid.h"

#include "appearance/TailElide.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/cardgrid/CardGridHost.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace {

const QString kNoMatch = QStringLiteral("No games match. Remove a filter or search for a shorter name.");

QString ThumbSetting(const char* key, const char* fallback)
{
    return Prefs::Read(QLatin1String(key), QLatin1String(fallback));
}

// One line at the baseline, shortened with an ellipsis to the width.
void DrawCut(QPainter& g, int x, int baseline, int width, const QString& text)
{
    g.drawText(QPointF(x, baseline), g.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, width)));
}

} // namespace

// The caption settings and the fonts of one paint.
struct CardGrid::CaptionStyle {
    bool above = false;
    enum class Text { Info, Name1, Title } text = Text::Info;
    QColor card;
    QFont placeholder = Theme::FontAt(13, false);
    QFont name = Theme::FontAt(12, true);
    QFont facts = Theme::FontAt(11, false);
};

CardGrid::CardGrid(CardGridHost& host, GridThumbs& thumbs, Canvas* grid, QScrollBar* scroll)
    : host(host)
    , thumbs(thumbs)
    , grid(grid)
    , scroll(scroll)
{
    // Held in a replaceable function because exec() blocks until the user picks an item or closes
    // the menu.
    PopUp = [](QMenu& menu) { return menu.exec(QCursor::pos()); };
    ahead.setSingleShot(true);
    // A zero interval fires once the events already waiting are handled, so the paint and pending
    // input come before the scaling. Single shot means that ScaleAhead has to start it again for
    // each further step.
    ahead.setInterval(0);
    connect(&ahead, &QTimer::timeout, this, &CardGrid::ScaleAhead);
    if (grid) {
        // The handlers capture `this`, so the canvas must not call them once this object is gone.
        // The scroll bar's connection below ends by itself with either object.
        grid->Paint = [this](Canvas*, QPainter& g) { Paint(g); };
        grid->MouseDown = [this](Canvas* canvas, int x, int y) {
            return MouseDown(x, y, canvas->PressedButton() == Qt::RightButton);
        };
        grid->DoublePressed = [this](Canvas*, int x, int y) { DoublePressed(x, y); };
        grid->MouseWheel = [this](Canvas*, int, int, int, int deltaY) { return Wheel(deltaY); };
        grid->TipAt = [this](Canvas*, int x, int y, QRect& place) { return TipAt(x, y, place); };
    }
    if (scroll)
        connect(scroll, &QScrollBar::valueChanged, this, &CardGrid::Repaint);
}

GridMetrics CardGrid::MetricsFor(int width)
{
    return CardGeometry::MetricsFor(width, ThumbSetting("thumb_size", "m"));
}

int CardGrid::ScrollValue() const
{
    return scroll ? scroll->value() : 0;
}

void CardGrid::Repaint()
{
    if (grid)
        grid->update();
}

void CardGrid::UpdateScroll()
{
    if (!grid || !scroll)
        return;
    // Has to run again after the canvas size, the size setting or the number of shown games
    // changes, since the range follows from all three.
    const GridMetrics metrics = MetricsFor(grid->width());
    const CardGeometry::ScrollRange range
        = CardGeometry::RangeFor(metrics, host.Shown().size(), grid->height());
    // The value is clamped, not reset, when the content shrinks.
    scroll->setRange(0, range.maximum);
    scroll->setSingleStep(CardGeometry::kLineStep);
    scroll->setPageStep(range.pageStep);
    scroll->setEnabled(range.maximum > 0);
}

qsizetype CardGrid::CardAt(int x, int y) const
{
    if (!grid)
        return -1;
    return CardGeometry::CardAt(MetricsFor(grid->width()), host.Shown().size(), ScrollValue(), x, y);
}

bool CardGrid::MouseDown(int x, int y, bool contextual)
{
    // The host hears of the mouse even when the press lands in a gap, which selects nothing.
    host.PadFollowMouse();
    const qsizetype index = CardAt(x, y);
    if (index < 0)
        return true;
    host.SelectShown(index);
    // SelectShown runs host code that may change the list, so the index is checked against the
    // current size before it is used again.
    if (contextual && index < host.Shown().size()) {
        QMenu menu;
        host.GameMenu(menu, host.Shown().at(index));
        // The picked action can belong to the menu, so its data is read before the menu goes out
        // of scope. Null means that nothing was picked.
        if (QAction* picked = PopUp(menu))
            host.GameMenuPicked(picked->data().toString());
    }
    return true;
}

void CardGrid::DoublePressed(int x, int y)
{
    const qsizetype index = CardAt(x, y);
    // The card must still be the current game. If the list moved between the presses and another
    // game now lies under the mouse, the double press does nothing.
    const CatGamePtr current = host.CurrentGame();
    if (index >= 0 && current && host.Shown().at(index) == current)
        host.GameDoublePressed();
}

bool CardGrid::Wheel(int deltaY)
{
    if (scroll)
        scroll->setValue(CardGeometry::WheelValue(scroll->value(), scroll->maximum(), deltaY));
    // Changing the value already repaints through valueChanged; this covers a value that stays the
    // same at either end. Qt merges repeated update() calls into one paint.
    Repaint();
    return true;
}

void CardGrid::Paint(QPainter& g)
{
    if (!grid)
        return;
    const int width = grid->width();
    const int height = grid->height();
    if (!host.SeeFill(g, grid, QRect(0, 0, width, height), Theme::Bg()))
        g.fillRect(0, 0, width, height, Theme::Bg());

    CaptionStyle style;
    style.card = Theme::Card();
    // Cards fade half as much as the see-through level, so captions stay readable over the
    // background: level 100 gives alpha 205, and 255 still gives 128.
    if (const int see = host.SeeAlpha(); see > 0)
        style.card.setAlpha(255 - see / 2);

    const QList<CatGamePtr>& shown = host.Shown();
    if (shown.isEmpty()) {
        g.setFont(Theme::FontAt(14, false));
        g.setPen(Theme::Muted());
        // Text aligned to the top has its first baseline one ascent below the rectangle, so this
        // puts that baseline at 40 whatever the font.
        const int top = 40 - g.fontMetrics().ascent();
        g.drawText(QRect(20, top, std::max(0, width - 40), std::max(0, height - top)),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kNoMatch);
        return;
    }

    const GridMetrics metrics = MetricsFor(width);
    if (metrics.cardWidth <= 0)
        return;
    ReadCaptionSettings(style);

    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Must come before the first PaintCard: it sets the last paint's copies aside, and each card
    // drawn then takes its own back.
    scaled.StartPaint();
    // These are the values the cut caption lines depend on: the list, the card width, the caption
    // mode, the resolution and both fonts. A new setting that alters the lines belongs here too.
    captions.StartPaint({shown.constData(), metrics.cardWidth, int(style.text),
        g.device() ? g.device()->logicalDpiY() : 0, style.name, style.facts});
    const CardGeometry::RowSpan rows = CardGeometry::VisibleRows(metrics, height, ScrollValue());
    for (qint64 row = rows.first; row <= rows.last; ++row) {
        const qint64 firstIndex = row * metrics.columns;
        if (firstIndex >= shown.size())
            break;
        for (int column = 0; column < metrics.columns; ++column) {
            const qint64 index = firstIndex + column;
            if (index >= shown.size())
                break;
            PaintCard(g, metrics, qsizetype(index), style);
        }
    }
    // Comes after the loop because PaintCard queues the missing thumbnails. The timer starts last,
    // so that scaling ahead works from the rows just painted.
    thumbs.PumpThumbs();
    ahead.start();
}

void CardGrid::ScaleAhead()
{
    const GridMetrics metrics = grid ? MetricsFor(grid->width()) : GridMetrics();
    if (metrics.cardWidth > 0 && metrics.imageHeight > 0) {
        const int height = grid->height();
        const int value = ScrollValue();
        const CardGeometry::RowSpan seen = CardGeometry::VisibleRows(metrics, height, value);
        // The band is the view widened by 120 pixels at both ends. With rows 196 apart, height 400
        // and scroll 500, the view covers rows 2 to 4 and the band rows 1 to 5.
        const CardGeometry::RowSpan band
            = CardGeometry::VisibleRows(metrics, height + 2 * kAheadPixels, value - kAheadPixels);
        // Goes outwards from the view, the row below before the row above. One scaling ends the
        // call and restarts the timer, so input and paints get their turn between two scalings.
        // The next call starts at step 1 again, but finished cards answer false and are passed
        // over.
        for (qint64 step = 1; seen.last + step <= band.last || seen.first - step >= band.first; ++step) {
            if ((seen.last + step <= band.last && ScaleOneAhead(metrics, seen.last + step))
                || (seen.first - step >= band.first && ScaleOneAhead(metrics, seen.first - step))) {
                ahead.start();
                return;
            }
        }
    }
    // Reached when the band has nothing left to scale, or there is no room for cards. Copies
    // within the band were moved to the current set by then, so they survive.
    scaled.DropUnused();
}

bool CardGrid::ScaleOneAhead(const GridMetrics& metrics, qint64 row)
{
    const QList<CatGamePtr>& shown = host.Shown();
    // Has to equal the ratio PaintCard uses, because a copy made for another ratio does not fit
    // and would be scaled again in the paint.
    const qreal ratio = grid->devicePixelRatioF();
    for (qint64 index = row * metrics.columns; index < (row + 1) * metrics.columns && index < shown.size();
         ++index) {
        const qint64 id = shown.at(index)->ConfigID;
        // Asks only for thumbnails already in memory, so this idle work never loads or queues one.
        // Cards without one are skipped and do not count as work.
        const QImage thumb = thumbs.HeldThumb(id);
        if (thumb.isNull() || thumb.width() <= 0 || thumb.height() <= 0)
            continue;
        if (scaled.Ahead(id, thumb, CardGeometry::ThumbSize(metrics, thumb.size()), ratio))
            return true;
    }
    return false;
}

void CardGrid::ReadCaptionSettings(CaptionStyle& style)
{
    // Any other value leaves the defaults of CaptionStyle: caption below, name and facts. Painting
    // and tips both read the settings here, so they judge the same lines.
    style.above
        = ThumbSetting("thumb_cap", "below").compare(QLatin1String("above"), Qt::CaseInsensitive) == 0;
    const QString text = ThumbSetting("thumb_text", "info");
    if (text.compare(QLatin1String("name1"), Qt::CaseInsensitive) == 0)
        style.text = CaptionStyle::Text::Name1;
    else if (text.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0)
        style.text = CaptionStyle::Text::Title;
}

QString CardGrid::TipAt(int x, int y, QRect& place)
{
    const qsizetype index = CardAt(x, y);
    if (!grid || index < 0 || index >= host.Shown().size())
        return {};
    const CatGamePtr& game = host.Shown().at(index);
    const GridMetrics metrics = MetricsFor(grid->width());
    CaptionStyle style;
    ReadCaptionSettings(style);
    const QString name = host.ListName(game);
    const QString facts = style.text == CaptionStyle::Text::Info ? host.ShortFacts(*game) : QString();
    // Builds the lines as the card shows them and compares them with the whole text. An ellipsis
    // makes the two differ; simplified() evens out the spaces left by the joins and by empty
    // facts.
    const QStringList lines = CaptionLines(grid, game, metrics, style);
    bool cut = lines.join(QLatin1Char(' ')).simplified()
        != QStringList({name, facts}).join(QLatin1Char(' ')).simplified();
    // Without a thumbnail the picture area shows the title on one line, which can be cut although
    // the caption is whole.
    if (thumbs.HeldThumb(game->ConfigID).isNull()) {
        const QFontMetrics placeholder(style.placeholder, grid);
        cut = cut || placeholder.horizontalAdvance(game->TitleName) > metrics.cardWidth - 16;
    }
    if (!cut)
        return {};
    place = CardGeometry::CardRect(metrics, index, ScrollValue());
    return facts.isEmpty() ? name : name + QLatin1Char('\n') + facts;
}

QStringList CardGrid::CaptionLines(
    const QPaintDevice* device, const CatGamePtr& game, const GridMetrics& metrics, const CaptionStyle& style)
{
    // The 16 pixels are the margins of 8 on either side that PaintCard leaves.
    const int width = std::max(0, metrics.cardWidth - 16);
    const QFontMetrics name(style.name, device);
    switch (style.text) {
    case CaptionStyle::Text::Name1:
        return {TailElide::Elided(name, host.ListName(game), width)};
    case CaptionStyle::Text::Title: {
        QStringList lines = CardGeometry::TwoLines(name, host.ListName(game), metrics.cardWidth - 16);
        if (lines.size() > 1)
            lines[1] = TailElide::Elided(name, lines.at(1), width);
        return lines;
    }
    case CaptionStyle::Text::Info:
        break;
    }
    // PaintCard reads both lines of this style without checking, so it must always return two,
    // even when the facts are empty.
    return {TailElide::Elided(name, host.ListName(game), width),
        QFontMetrics(style.facts, device).elidedText(host.ShortFacts(*game), Qt::ElideRight, width)};
}

void CardGrid::PaintCard(QPainter& g, const GridMetrics& metrics, qsizetype index, const CaptionStyle& style)
{
    const CatGamePtr& game = host.Shown().at(index);
    const QRect card = CardGeometry::CardRect(metrics, index, ScrollValue());
    const int left = card.left();
    g.setPen(Qt::NoPen);
    g.setBrush(style.card);
    g.drawRoundedRect(card, 4, 4);

    // The caption band and the picture swap places, while the card's height stays the same.
    const int imageTop = style.above ? card.top() + CardGeometry::kCaptionHeight : card.top();
    const int textTop = style.above ? card.top() : card.top() + metrics.imageHeight;
    // Fills the whole picture area first, since a thumbnail of other proportions leaves bars:
    // 187x93 in 187x140 leaves 23 pixels above it.
    g.fillRect(left, imageTop, metrics.cardWidth, metrics.imageHeight, Theme::Deep());

    const QImage thumb = thumbs.ThumbFor(game);
    if (thumb.isNull() || thumb.width() <= 0 || thumb.height() <= 0) {
        g.setFont(style.placeholder);
        g.setPen(Theme::DeepInk());
        DrawCut(g, left + 8, imageTop + metrics.imageHeight / 2, metrics.cardWidth - 16, game->TitleName);
        if (thumbs.ThumbMayAsk(game->ConfigID))
            thumbs.QueueThumb(game);
    } else {
        const QSize size = CardGeometry::ThumbSize(metrics, thumb.size());
        const qreal ratio = g.device() ? g.device()->devicePixelRatioF() : 1.0;
        g.drawImage(QPoint(left + (metrics.cardWidth - size.width()) / 2,
                        imageTop + (metrics.imageHeight - size.height()) / 2),
            scaled.For(game->ConfigID, thumb, size, ratio));
    }

    // The lines are cut in a callback, so `captions` decides whether the measuring is needed.
    const QStringList lines
        = captions.For(game, [&] { return CaptionLines(g.device(), game, metrics, style); });
    g.setFont(style.name);
    g.setPen(Theme::Ink());
    const int x = left + 8;
    switch (style.text) {
    case CaptionStyle::Text::Name1:
        g.drawText(QPointF(x, textTop + 27), lines.at(0));
        break;
    case CaptionStyle::Text::Title:
        g.drawText(QPointF(x, textTop + 18), lines.at(0));
        if (lines.size() > 1)
            g.drawText(QPointF(x, textTop + 36), lines.at(1));
        break;
    case CaptionStyle::Text::Info:
        g.drawText(QPointF(x, textTop + 18), lines.at(0));
        g.setFont(style.facts);
        g.setPen(Theme::Muted());
        g.drawText(QPointF(x, textTop + 36), lines.at(1));
        break;
    }

    const CatGamePtr current = host.CurrentGame();
    // When versions share a card, the current game may be another version than the one listed, so
    // an equal title marks the card too.
    const bool selected
        = current && (game == current || (host.Grouped() && game->TitleID == current->TitleID));
    // Drawn last, without a brush, so the frame lies over the picture and caption and hides
    // neither.
    if (selected) {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(host.SeeColor(Theme::Accent(), 2), 3));
        g.drawRoundedRect(card, 4, 4);
    }
}
