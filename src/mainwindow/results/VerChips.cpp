// The version chips: a painted strip of buttons, one per row of the version menu.

#include "app/App.h"
#include "appearance/Theme.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/results/ChipLayout.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QStringList RowTexts(const QComboBox* menu)
{
    QStringList texts;
    for (int row = 0; menu && row < menu->count(); ++row)
        texts.append(menu->itemText(row));
    return texts;
}

void Chip(QPainter& g, int x, int width, int height, const QColor& fill, const std::optional<QColor>& outline)
{
    g.setPen(outline ? QPen(*outline) : Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(x, 1, width, height - 2), 5, 5);
}

} // namespace

void MainController::BuildVerChips()
{
    LAST_STEP("MainController.BuildVerChips");
    auto* chips = new Canvas(Content);
    chips->hide();
    chips->setToolTip(
        QStringLiteral("This game comes in several versions (e.g. WHDLoad, AGA, CD32): click one to "
                       "play it. (Appearance > Game versions)"));
    chips->Paint = [this](Canvas* canvas, QPainter& g) { OnVerChipsPaint(canvas, g); };
    chips->MouseDown = [this](Canvas* canvas, int x, int y) { return OnVerChipsDown(canvas, x, y); };
    VerChips = chips;
    Shell.SetControl(Ctl::VerChips, chips);
    Place(chips, 820, 120, 300, 24, false, true, false);
}

bool MainController::VerChipsActive() const
{
    return VersionMenu && VersionMenu->count() > 1 && IsListPage(Mode());
}

void MainController::OnVerChipsPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnVerChipsPaint");
    const int width = canvas->width();
    const int height = canvas->height();
    // The window's picture shows through the background where there is one.
    const bool behind = BgBehind(g, canvas);
    g.fillRect(0, 0, width, height, behind ? SeeColor(Theme::Bg(), 1) : Theme::Bg());
    QFont font(Theme::FontName());
    font.setPixelSize(11);
    g.setFont(font);
    const QFontMetricsF metrics(font);
    const bool active = VerChipsActive();
    const QStringList texts = RowTexts(VersionMenu);
    VerChipStrip = ChipLayout::LayOut(texts, width,
        [&metrics](const QString& text) { return int(std::ceil(metrics.horizontalAdvance(text))); });
    const int baseline = int((metrics.ascent() + height) / 2) - 1;
    const int selected = VersionMenu ? VersionMenu->currentIndex() : -1;
    for (qsizetype i = 0; i < VerChipStrip.left.size(); ++i) {
        const int x = VerChipStrip.left[i];
        const int chipWidth = VerChipStrip.right[i] - x;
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
    if (VerChipStrip.more >= 0) {
        Chip(g, VerChipStrip.more, VerChipStrip.moreWidth, height, Theme::Panel(), Theme::Muted());
        g.setPen(Theme::Ink());
        g.drawText(VerChipStrip.more + 9, baseline, VerChipStrip.moreLabel);
    }
}

bool MainController::OnVerChipsDown(Canvas* canvas, int x, int)
{
    LAST_STEP("MainController.OnVerChipsDown");
    if (!VerChipsActive())
        return true;
    int hit = ChipLayout::HitTest(VerChipStrip, x);
    if (hit == -2) {
        QMenu more;
        for (int row = 0; row < VersionMenu->count(); ++row) {
            QAction* item = more.addAction(VersionMenu->itemText(row));
            item->setData(row);
            item->setCheckable(true);
            item->setChecked(row == VersionMenu->currentIndex());
        }
        const QAction* picked = more.exec(QCursor::pos());
        hit = picked ? picked->data().toInt() : -1;
    }
    if (hit >= 0 && hit != VersionMenu->currentIndex()) {
        VersionMenu->setCurrentIndex(hit);
        canvas->update();
    }
    return true;
}
