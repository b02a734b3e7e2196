// The version chips: a painted strip of buttons, one per row of the version menu.

#include "app/App.h"
#include "appearance/Theme.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/results/ChipLayout.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultsHost.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Without a menu the list is empty, so painting lays out no version chips.
QStringList RowTexts(const QComboBox* menu)
{
    QStringList texts;
    for (int row = 0; menu && row < menu->count(); ++row)
        texts.append(menu->itemText(row));
    return texts;
}

// The chip leaves one pixel free above and below, which keeps its outline inside the canvas;
// without an outline only the fill is drawn.
void Chip(QPainter& g, int x, int width, int height, const QColor& fill, const std::optional<QColor>& outline)
{
    g.setPen(outline ? QPen(*outline) : Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(x, 1, width, height - 2), 5, 5);
}

} // namespace

Canvas* ResultList::MakeVerChips(QWidget* content)
{
    LAST_STEP("ResultList.MakeVerChips");
    auto* chips = new Canvas(content);
    // The strip stays hidden until SyncVersionPlace finds that the chosen place is "chips".
    chips->hide();
    chips->setToolTip(
        QStringLiteral("This game comes in several versions (e.g. WHDLoad, AGA, CD32): click one to "
                       "play it. (Appearance > Game versions)"));
    // Both callbacks capture this, so the ResultList must still exist whenever the canvas paints
    // or takes a click.
    chips->Paint = [this](Canvas* canvas, QPainter& g) { OnVerChipsPaint(canvas, g); };
    chips->MouseDown = [this](Canvas* canvas, int x, int y) { return OnVerChipsDown(canvas, x, y); };
    verChips = chips;
    shell.SetControl(Ctl::VerChips, chips);
    return chips;
}

// With fewer than two rows there is nothing to choose, and outside list pages a choice is not
// accepted; the chips are then painted muted and clicks change nothing.
bool ResultList::VerChipsActive() const
{
    const QComboBox* menu = ControlOf<QComboBox>(Ctl::VersionMenu);
    return menu && menu->count() > 1 && IsListPage(shell.CurrentPage());
}

void ResultList::OnVerChipsPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("ResultList.OnVerChipsPaint");
    const QComboBox* menu = ControlOf<QComboBox>(Ctl::VersionMenu);
    const int width = canvas->width();
    const int height = canvas->height();
    // The window's picture shows through the background where there is one.
    const bool behind = host.BgBehind(g, canvas);
    g.fillRect(0, 0, width, height, behind ? host.SeeColor(Theme::Bg(), 1) : Theme::Bg());
    QFont font(Theme::FontName());
    font.setPixelSize(11);
    g.setFont(font);
    const QFontMetricsF metrics(font);
    const bool active = VerChipsActive();
    const QStringList texts = RowTexts(menu);
    // The layout is kept in the member because OnVerChipsDown tests clicks against it, so a click
    // meets the chips as last painted. Text widths are rounded up, 41.2 to 42, so that a chip is
    // never narrower than its text.
    verChipStrip = ChipLayout::LayOut(texts, width,
        [&metrics](const QString& text) { return int(std::ceil(metrics.horizontalAdvance(text))); });
    // Sets the text near the middle of the height: an ascent of 10 in a height of 22 gives 16 - 1
    // = 15.
    const int baseline = int((metrics.ascent() + height) / 2) - 1;
    // An index of -1, from a missing menu or one with no row selected, matches no chip, so none is
    // highlighted.
    const int selected = menu ? menu->currentIndex() : -1;
    for (qsizetype i = 0; i < verChipStrip.left.size(); ++i) {
        const int x = verChipStrip.left[i];
        const int chipWidth = verChipStrip.right[i] - x;
        QColor ink;
        if (i == selected) {
            Chip(g, x, chipWidth, height, active ? Theme::Accent() : Theme::Muted(), std::nullopt);
            ink = Theme::AccentInk();
        } else {
            Chip(g, x, chipWidth, height, Theme::Panel(), Theme::Muted());
            ink = active ? Theme::Ink() : Theme::Muted();
        }
        g.setPen(ink);
        g.drawText(x + 9, baseline, texts[i]);
    }
    if (verChipStrip.more >= 0) {
        Chip(g, verChipStrip.more, verChipStrip.moreWidth, height, Theme::Panel(), Theme::Muted());
        g.setPen(Theme::Ink());
        g.drawText(verChipStrip.more + 9, baseline, verChipStrip.moreLabel);
    }
}

bool ResultList::OnVerChipsDown(Canvas* canvas, int x, int)
{
    LAST_STEP("ResultList.OnVerChipsDown");
    if (!VerChipsActive())
        return true;
    QComboBox* menu = ControlOf<QComboBox>(Ctl::VersionMenu);
    int hit = ChipLayout::HitTest(verChipStrip, x);
    // A hit of -2 is the chip for further rows. It opens a menu of all rows, each item carrying
    // its row number as data, so the picked item leads straight back to a row; closing the menu
    // without a pick gives -1 and changes nothing.
    if (hit == -2) {
        QMenu more;
        for (int row = 0; row < menu->count(); ++row) {
            QAction* item = more.addAction(menu->itemText(row));
            item->setData(row);
            item->setCheckable(true);
            item->setChecked(row == menu->currentIndex());
        }
        const QAction* picked = more.exec(QCursor::pos());
        hit = picked ? picked->data().toInt() : -1;
    }
    // Only the menu's index is set here, as the menu holds the state: painting reads the highlight
    // from it and OnVersionChanged reads the chosen game from it. Clicking the current version
    // does nothing.
    if (hit >= 0 && hit != menu->currentIndex()) {
        menu->setCurrentIndex(hit);
        canvas->update();
    }
    return true;
}
