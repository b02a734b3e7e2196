/*
 * Lets the user rearrange the main window by dragging split bars and grips laid over the host's
 * surface. Handles are made on first use and kept in two maps, one from the lower-case id to the
 * handle and one back to the id as given. A press stores that id and the release clears it. Split
 * drags change sizes in the layout at once but lay out and save on release. Grip drags ask
 * DropRules the same question for the preview and for the drop, so both agree. The menu items lock
 * and reset the layout.
 */
#include "mainwindow/layoutedit/LayoutEditor.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/layout/LayoutIds.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/layoutedit/DropRules.h"
#include "mainwindow/layoutedit/EditHandle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using LayoutIds::Same;

namespace {

constexpr int kGripH = 18;
constexpr int kSubGripH = 16;
const QColor kGripInk(20, 20, 20);

QFont GripFont(bool theme)
{
    QFont font = QApplication::font();
    if (theme && Theme::FontName() != QLatin1String("System"))
        font.setFamily(Theme::FontName());
    font.setPointSize(11);
    return font;
}

// Null is allowed, which HideSplitBar relies on for a bar that was not made yet. A control that is
// shown but sits in a hidden parent is left alone either way, because it is then neither visible
// nor hidden to Qt.
void SetShown(QWidget* control, bool shown)
{
    if (control && control->isVisible() != shown && control->isHidden() == shown)
        control->setVisible(shown);
}

} // namespace

// Both references are kept, so the host and the layout must outlive the editor.
LayoutEditor::LayoutEditor(LayoutEditHost& host, PanelLayout& layout)
    : host(host)
    , layout(layout)
{
}

// Raising the control would put it over the host's topmost widget as well, so that one is raised
// again after it.
void LayoutEditor::Lift(QWidget* control)
{
    control->raise();
    if (QWidget* top = host.TopMost())
        top->raise();
}

// Split bars.

EditHandle* LayoutEditor::SplitBar(const QString& key)
{
    LAST_STEP("MainController.SplitBar");
    if (EditHandle* bar = splits.value(key.toLower()))
        return bar;
    auto* bar = new EditHandle(host.Surface());
    bar->resize(8, 8);
    // The key's first character is the area and its third tells the direction: "v" is a bar
    // between columns, followed by the column number. Otherwise a box id follows. OnSplitDrag
    // reads the key the same way.
    const bool column = key.mid(2, 1) == QLatin1String("v");
    bar->setCursor(column ? Qt::SplitHCursor : Qt::SplitVCursor);
    bar->setToolTip(column ? QStringLiteral("Drag to make the columns wider or narrower")
                           : QStringLiteral("Drag to make these parts taller or shorter"));
    bar->Paint = [](EditHandle* canvas, QPainter& g) { PaintSplit(canvas, g); };
    bar->Down = [this](EditHandle* canvas, int, int) { return OnSplitDown(canvas); };
    bar->Drag = [this](EditHandle* canvas, int x, int y) { OnSplitDrag(canvas, x, y); };
    bar->Up = [this](EditHandle*, int, int) { OnSplitUp(); };
    Lift(bar);
    splits.insert(key.toLower(), bar);
    splitIds.insert(bar, key);
    return bar;
}

void LayoutEditor::PlaceSplitBar(const QString& key, const QRect& rect, bool visible)
{
    LAST_STEP("MainController.PutSplit");
    if (!host.Surface())
        return;
    EditHandle* bar = SplitBar(key);
    // At least 4 pixels each way, so a thinner rectangle still leaves something to grab.
    bar->setGeometry(rect.x(), rect.y(), std::max(4, rect.width()), std::max(4, rect.height()));
    SetShown(bar, visible);
    if (visible)
        Lift(bar);
    bar->update();
}

void LayoutEditor::HideSplitBar(const QString& key)
{
    SetShown(splits.value(key.toLower()), false);
}

// Five dots in the muted colour, down a column bar or along a box bar.
void LayoutEditor::PaintSplit(EditHandle* bar, QPainter& g)
{
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Theme::Muted());
    // The longer side decides the direction. The dots stand 6 pixels apart, from 12 before the
    // middle to 12 after it.
    const bool upright = bar->width() < bar->height();
    const double cx = bar->width() / 2.0;
    const double cy = bar->height() / 2.0;
    for (int i = -2; i <= 2; ++i) {
        const QPointF centre = upright ? QPointF(cx, cy + i * 6) : QPointF(cx + i * 6, cy);
        g.drawEllipse(centre, 1.5, 1.5);
    }
}

// Refusing an unknown bar keeps EditHandle from starting a drag. An accepted one leaves its key in
// splitDrag until OnSplitUp.
bool LayoutEditor::OnSplitDown(EditHandle* bar)
{
    LAST_STEP("MainController.OnSplitDown");
    if (!splitIds.contains(bar))
        return false;
    splitDrag = splitIds.value(bar);
    return true;
}

void LayoutEditor::OnSplitDrag(EditHandle* bar, int x, int y)
{
    LAST_STEP("MainController.OnSplitDrag");
    if (splitDrag.isEmpty() || !bar)
        return;
    // The handle reports points in its own coordinates, while the stored geometry is in the
    // surface's, so the bar's position is added. The bar itself stays put during the drag and the
    // ghost bar follows the pointer.
    const int px = x + bar->x();
    const int py = y + bar->y();
    const QString area = splitDrag.left(1);
    const bool column = splitDrag.mid(2, 1) == QLatin1String("v");
    if (!layout.LayGeo().Has(area + QStringLiteral(":cols")))
        return;
    if (column) {
        const int c = splitDrag.mid(3).toInt();
        // Bar c stands between columns c and c + 1, so the last column has none: with three
        // columns, 0 and 1 are valid. DragColumn relies on this when it reads column c + 1.
        const int last = layout.Geo(area + QStringLiteral(":n")) - 1;
        if (c < 0 || c >= last)
            return;
        DragColumn(area, c, px);
    } else {
        DragBox(area, splitDrag.mid(3), py);
    }
    EditHandle* bar3 = GhostBar();
    const QRect old = bar3->geometry();
    const bool wasShown = bar3->isVisible();
    if (column)
        bar3->setGeometry(px - 1, bar->y(), 3, bar->height());
    else
        bar3->setGeometry(bar->x(), py - 1, bar->width(), 3);
    SetShown(bar3, true);
    Lift(bar3);
    // The place the ghost bar has just left is repainted with a pixel to spare all round, so no
    // trace of it remains.
    if (wasShown && host.Surface())
        host.Surface()->update(old.adjusted(-1, -1, 1, 1));
}

// A column's width is filed under the id of its first box, not under its number. The bar sizes the
// column on its left, except when that is column fi: then the one on its right takes the change.
// With x 10 and px 217 the left column gets 200. With the right one at x 300, width 200 and px
// 353, it gets 140. Neither goes below 100.
void LayoutEditor::DragColumn(const QString& area, int c, int px)
{
    const QStringList columns = layout.LayGeo().Value(area + QStringLiteral(":cols")).toString().split('|');
    const int fi = layout.LayGeo().Value(area + QStringLiteral(":fi"), -1).toInt();
    const auto firstId = [&columns](int k) { return columns.value(k).section(QLatin1Char(','), 0, 0); };
    const auto geo = [this, &area](const char* what, int k) {
        return layout.Geo(area + QLatin1Char(':') + QLatin1String(what) + QString::number(k));
    };
    if (c != fi)
        layout.LayWD().Set(firstId(c), std::max(100, px - geo("x", c) - 7));
    else
        layout.LayWD().Set(firstId(c + 1), std::max(100, geo("x", c + 1) + geo("w", c + 1) - px - 7));
}

// The box named in the key is the one above the bar. A column where it stands last is passed over,
// as there is no box below to share the space with.
void LayoutEditor::DragBox(const QString& area, const QString& box, int py)
{
    const QStringList columns = layout.LayGeo().Value(area + QStringLiteral(":cols")).toString().split('|');
    for (const QString& entry : columns) {
        const QStringList ids = entry.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const qsizetype at = LayoutIds::IndexOf(ids, box);
        if (at < 0 || at == ids.size() - 1)
            continue;
        const QString upper = ids[at];
        const QString lower = ids[at + 1];
        const QString flex = layout.ColFlex(ids);
        const auto by = [this](const QString& id) { return layout.Geo(QStringLiteral("by") + id); };
        // The upper box takes the new height unless it is fixed or is the one ColFlex names for
        // this column; then the lower box is tried. The named box gets a height of its own only
        // when it is the upper one and the lower cannot be resized. If none of this applies,
        // nothing is stored.
        if (layout.BoxResizable(upper) && !Same(upper, flex)) {
            layout.LayHD().Set(upper, std::max(layout.BoxMinH(upper), py - by(upper) - 5));
        } else if (layout.BoxResizable(lower) && !Same(lower, flex)) {
            // The lower box is measured up from its bottom, and an unlocked layout takes 20 pixels
            // more off. With by 300, bh 200 and py 350 that gives 125 unlocked and 145 locked, or
            // the box's minimum if that is greater.
            const int band = host.Unlocked() ? 20 : 0;
            layout.LayHD().Set(lower,
                std::max(layout.BoxMinH(lower),
                    by(lower) + layout.Geo(QStringLiteral("bh") + lower) - py - 5 - band));
        } else if (Same(upper, flex) && layout.BoxResizable(upper)) {
            layout.LayHD().Set(upper, std::max(layout.BoxMinH(upper), py - by(upper) - 5));
        }
        return;
    }
}

// The drag has so far changed only the stored sizes. Here the area is laid out with them and they
// are saved. A press and release without a move takes the same path.
void LayoutEditor::OnSplitUp()
{
    LAST_STEP("MainController.OnSplitUp");
    if (splitDrag.isEmpty())
        return;
    const QString area = splitDrag.left(1);
    splitDrag.clear();
    if (ghost) {
        const QRect old = ghost->geometry();
        ghost->hide();
        ghost->move(-5000, ghost->y());
        if (host.Surface())
            host.Surface()->update(old.adjusted(-1, -1, 1, 1));
    }
    // Drawing is held back while the parts move, and both branches must reach the call that
    // releases it.
    host.FreezeDrawing(true);
    if (Same(area, QStringLiteral("p")))
        layout.Relayout();
    else
        host.LayoutFriends();
    host.FreezeDrawing(false);
    const bool saved = layout.SaveLaySizes();
    layout.LayoutChanged();
    layout.TellIfNotSaved(saved);
}

// One ghost bar serves all split bars. It lets mouse events through, as it is there to be seen and
// not to be dragged.
EditHandle* LayoutEditor::GhostBar()
{
    if (ghost)
        return ghost;
    ghost = new EditHandle(host.Surface());
    ghost->resize(3, 3);
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->Paint = [](EditHandle* canvas, QPainter& g) { g.fillRect(canvas->rect(), Theme::Accent()); };
    return ghost;
}

// Grips.

QString LayoutEditor::GripLabel(const QString& id) const
{
    return layout.GripLabel(id);
}

// This one answer decides whether PaintGrip draws the cross, whether PutSubGrips leaves room for
// it and whether OnGripUp takes a click there as a hide. Sub-parts are refused whatever their id.
bool LayoutEditor::GripCanHide(const QString& id)
{
    QString kind;
    QString box;
    if (!DropRules::Parse(id, kind, box) || kind == QLatin1String("blue"))
        return false;
    static const QStringList hideable{QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("4"), QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("B")};
    return LayoutIds::Holds(hideable, box);
}

// The text is measured with the arrow it carries. The 16 is the 8 pixel inset at which PaintGrip
// starts the text and as much again at the right end.
int LayoutEditor::SubGripWidth(const QString& id) const
{
    const QFontMetricsF metrics(GripFont(false));
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(GripLabel(id) + QStringLiteral(" \u25BC"))))
        + 16;
}

EditHandle* LayoutEditor::FindGrip(const QString& id) const
{
    return grips.value(id.toLower());
}

// Makes the grip if there is none yet. Code that merely wants to hide one asks FindGrip first, so
// that no grip is made just to be hidden.
EditHandle* LayoutEditor::Grip(const QString& id)
{
    LAST_STEP("MainController.Grip");
    if (EditHandle* grip = FindGrip(id))
        return grip;
    auto* grip = new EditHandle(host.Surface());
    grip->resize(60, kGripH);
    grip->setCursor(Qt::PointingHandCursor);
    QString tip = id.startsWith(QLatin1String("blue:"), Qt::CaseInsensitive)
        ? QStringLiteral("Click (or drag) to put it above or below")
        : QStringLiteral(
            "Drag to move this part: onto another column, or to the side of a column for a new one");
    if (GripCanHide(id))
        tip += QStringLiteral(". The \u00D7 hides it (Appearance > Panels shown)");
    grip->setToolTip(tip);
    grip->Paint = [this](EditHandle* canvas, QPainter& g) { PaintGrip(canvas, g); };
    grip->Down = [this](EditHandle* canvas, int x, int y) { return OnGripDown(canvas, x, y); };
    grip->Drag = [this](EditHandle* canvas, int x, int y) { OnGripDrag(canvas, x, y); };
    grip->Up = [this](EditHandle* canvas, int x, int y) { OnGripUp(canvas, x, y); };
    Lift(grip);
    grips.insert(id.toLower(), grip);
    gripIds.insert(grip, id);
    return grip;
}

// When hiding, the position and size given are ignored and the grip keeps its old geometry.
void LayoutEditor::PutGrip(const QString& id, int x, int y, int w, bool show)
{
    EditHandle* grip = Grip(id);
    if (!show) {
        SetShown(grip, false);
        return;
    }
    grip->setGeometry(x, y, std::max(30, w), kGripH);
    grip->update();
    SetShown(grip, true);
    Lift(grip);
}

// The sub-grips lie on the box's own grip, so that one must be placed first. They are set from the
// right end leftwards, starting with the last id, which leaves them in list order from left to
// right. With a hideable box grip at x 100 and width 200 the right end is 276; a sub-grip 50 wide
// starts at 226 and the next one ends at 223.
void LayoutEditor::PutSubGrips(const QStringList& ids, const QString& boxGrip, bool show)
{
    const EditHandle* box = Grip(boxGrip);
    int right = box->x() + box->width() - (GripCanHide(boxGrip) ? 24 : 2);
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        const int w = SubGripWidth(ids[i]);
        const int x = right - w;
        PutGrip(ids[i], x, box->y() + 1, w, show);
        // PutGrip gives every grip the full height of 18. Cut to 16 and set one pixel down, a
        // sub-grip leaves a pixel of the box grip free above and below.
        if (show)
            Grip(ids[i])->resize(Grip(ids[i])->width(), kSubGripH);
        right = x - 3;
    }
}

void LayoutEditor::PlaceBoxGrips(const QString& areaId)
{
    LAST_STEP("MainController.PlaceBoxGrips");
    if (!host.Surface())
        return;
    layout.LayInit();
    const QString area = LayoutIds::Area(areaId);
    const bool main = area == QLatin1String("p");
    const QString prefix = main ? QStringLiteral("box:") : QStringLiteral("frbox:");
    // Grips need an unlocked layout and a page that is shown, and in the main area nothing may be
    // covering it.
    const bool show = host.Unlocked() && layout.PageShown(area) && !(main && layout.AreaCovered());
    for (const QString& box : main ? LayoutIds::GameBoxes() : LayoutIds::FriendBoxes()) {
        const QString id = prefix + box;
        // A box that is away or has no stored geometry gets no grip. One left from an earlier
        // layout is hidden, or it would stay at its old place.
        if (show && !layout.BoxAway(box) && layout.LayGeo().Has(QStringLiteral("bx") + box))
            PutGrip(id, layout.Geo(QStringLiteral("bx") + box), layout.BoxTop().Value(box),
                layout.Geo(QStringLiteral("bw") + box), true);
        else if (FindGrip(id))
            PutGrip(id, 0, 0, 0, false);
    }
    const auto blue
        = [](const char* part) { return QStringList{QStringLiteral("blue:") + QLatin1String(part)}; };
    if (main) {
        PutSubGrips(blue("fh"), QStringLiteral("box:F"), show && !layout.BoxAway(QStringLiteral("F")));
        PutSubGrips(blue("sr"), QStringLiteral("box:G"), show && host.Mode() != Page::Join);
        const bool picture = show && !layout.BoxHidden(QStringLiteral("1"));
        // With box A hidden, box 1 carries the "pt" grip alone. The "pn" grip is then not placed
        // again below, so it has to be hidden here.
        if (layout.BoxHidden(QStringLiteral("A"))) {
            if (EditHandle* arrows = FindGrip(QStringLiteral("blue:pn")))
                SetShown(arrows, false);
            PutSubGrips(blue("pt"), QStringLiteral("box:1"), picture);
        } else {
            PutSubGrips(
                PanelLayout::BlueIds(layout.SubOrder(QStringLiteral("1"))), QStringLiteral("box:1"), picture);
        }
        PutSubGrips(blue("pa"), QStringLiteral("box:3"), show);
    } else {
        PutSubGrips(
            PanelLayout::BlueIds(layout.SubOrder(QStringLiteral("L"))), QStringLiteral("frbox:L"), show);
        PutSubGrips(blue("xi"), QStringLiteral("frbox:I"), show && !layout.BoxAway(QStringLiteral("I")));
        PutSubGrips(blue("xb"), QStringLiteral("frbox:B"), show && !layout.BoxAway(QStringLiteral("B")));
        PutSubGrips(
            PanelLayout::BlueIds(layout.SubOrder(QStringLiteral("C"))), QStringLiteral("frbox:C"), show);
    }
    // Locking the layout or covering the page can come while a preview is up, and the drop bar
    // must not outlast the grips.
    if (!show && dropBar)
        dropBar->hide();
}

void LayoutEditor::RepaintGrips()
{
    for (EditHandle* grip : std::as_const(grips))
        grip->update();
}

// Split bars are shown or hidden here according to page and use. Grips are hidden if they belong
// to another page but not brought back; PlaceBoxGrips does that.
void LayoutEditor::HideMainGrips()
{
    LAST_STEP("MainController.HideMainGrips");
    for (auto it = splitIds.cbegin(); it != splitIds.cend(); ++it)
        SetShown(const_cast<EditHandle*>(it.key()),
            layout.PageShown(it.value().left(1)) && layout.SplitUsed().Has(it.value()));
    const Page mode = host.Mode();
    const bool gamePage = mode == Page::Play || mode == Page::Join || mode == Page::Host;
    for (auto it = gripIds.cbegin(); it != gripIds.cend(); ++it) {
        // The friends area's grips are the "frbox:" ones and the sub-parts starting with "x",
        // which OwnerOf gives to boxes of that area.
        const bool friends = it.value().startsWith(QLatin1String("fr"), Qt::CaseInsensitive)
            || it.value().startsWith(QLatin1String("blue:x"), Qt::CaseInsensitive);
        if ((friends && mode == Page::Friends) || (!friends && gamePage))
            continue;
        SetShown(const_cast<EditHandle*>(it.key()), false);
    }
}

void LayoutEditor::PaintGrip(EditHandle* grip, QPainter& g) const
{
    if (!gripIds.contains(grip))
        return;
    const QString id = gripIds.value(grip);
    QFont font = GripFont(true);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(grip->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const int baseline = grip->height() - 4;
    if (id.startsWith(QLatin1String("blue:"), Qt::CaseInsensitive)) {
        g.fillPath(outline, Theme::Panel());
        g.setPen(Theme::Accent());
        g.drawPath(outline);
        g.setFont(font);
        g.setPen(Theme::Ink());
        // The arrow tells where the sub-part stands now: up for "t", down for anything else. A
        // click in OnGripUp swaps the two.
        const bool top = layout.LayBlue(id.mid(5)) == QLatin1String("t");
        g.drawText(
            8, baseline, GripLabel(id) + (top ? QStringLiteral(" \u25B2") : QStringLiteral(" \u25BC")));
        return;
    }
    g.fillPath(outline, Theme::Accent());
    font.setBold(true);
    g.setFont(font);
    g.setPen(kGripInk);
    g.drawText(6, baseline, QStringLiteral("\u22EE\u22EE  ") + GripLabel(id));
    if (GripCanHide(id))
        g.drawText(grip->width() - 15, baseline, QStringLiteral("\u00D7"));
}

// Grip dragging.

bool LayoutEditor::OnGripDown(EditHandle* grip, int x, int y)
{
    LAST_STEP("MainController.OnGripDown");
    if (!gripIds.contains(grip))
        return false;
    dragGrip = gripIds.value(grip);
    // The press point is kept in surface coordinates, so that OnGripUp can tell a click from a
    // drag.
    dragX = x + grip->x();
    dragY = y + grip->y();
    return true;
}

void LayoutEditor::OnGripDrag(EditHandle* grip, int x, int y)
{
    if (dragGrip.isEmpty())
        return;
    GripTarget(dragGrip, x + grip->x(), y + grip->y(), false);
}

void LayoutEditor::OnGripUp(EditHandle* grip, int x, int y)
{
    LAST_STEP("MainController.OnGripUp");
    if (dragGrip.isEmpty())
        return;
    // The id is copied and the drag ended before anything is applied, so a layout run from here
    // finds no drag in progress.
    const QString id = dragGrip;
    dragGrip.clear();
    if (dropBar)
        dropBar->hide();
    const int rx = x + grip->x();
    const int ry = y + grip->y();
    // Less than 4 pixels both ways is a click: 3 and 3 is one, 4 and 0 is a drag. A click on a
    // sub-grip swaps its edge. On a box grip it counts only in the last 22 pixels, where the cross
    // is, so x above 38 on a grip 60 wide; elsewhere it does nothing.
    if (std::abs(rx - dragX) < 4 && std::abs(ry - dragY) < 4) {
        if (id.startsWith(QLatin1String("blue:"), Qt::CaseInsensitive)) {
            const QString part = id.mid(5);
            const bool saved = layout.SetLayBlue(
                part, layout.LayBlue(part) == QLatin1String("t") ? QStringLiteral("b") : QStringLiteral("t"));
            layout.LayoutChanged();
            layout.TellIfNotSaved(saved);
        } else if (GripCanHide(id) && x > grip->width() - 22) {
            layout.HideBox(id.section(QLatin1Char(':'), 1));
        }
        return;
    }
    if (GripTarget(id, rx, ry, true))
        layout.LayoutChanged();
}

// Without apply this moves or hides the drop bar and returns false. With apply it returns true
// when the drop changed something, and the caller then has to call LayoutChanged.
bool LayoutEditor::GripTarget(const QString& id, int x, int y, bool apply)
{
    LAST_STEP("MainController.GripTarget");
    layout.LayInit();
    QString kind;
    QString part;
    if (!DropRules::Parse(id, kind, part))
        return false;
    DropRules::Scene scene{layout.LayGeo(), layout.BoxTop(), layout.BoxBottom(), {}, {}, {}, {}};
    DropRules::Answer answer;
    if (kind == QLatin1String("blue")) {
        const QString box = DropRules::OwnerOf(part);
        scene.subOrder = layout.SubOrder(box);
        scene.blueEdge = layout.LayBlue(part);
        const QString boxGrip
            = (box == QLatin1String("1") ? QStringLiteral("box:") : QStringLiteral("frbox:")) + box;
        // ForSubPart compares the pointer with the real grips, so the box's grip and those of its
        // sub-parts are handed over with their present geometry.
        if (!box.isEmpty())
            scene.grips.insert(boxGrip, Grip(boxGrip)->geometry());
        for (const QString& sub : scene.subOrder)
            scene.grips.insert(
                QStringLiteral("blue:") + sub, Grip(QStringLiteral("blue:") + sub)->geometry());
        answer = DropRules::ForSubPart(part, x, y, scene);
    } else {
        const QString area = kind == QLatin1String("box") ? QStringLiteral("p") : QStringLiteral("f");
        scene.layout = layout.LayStr(area);
        answer = DropRules::ForBox(area, part, x, y, scene);
    }
    if (!apply) {
        if (answer.bar == DropRules::Answer::Bar::Show)
            ShowDropBar(answer.rect);
        else if (answer.bar == DropRules::Answer::Bar::Hide && dropBar)
            dropBar->hide();
        return false;
    }
    // An edge and a key do not come together: ForSubPart fills one or the other and ForBox gives
    // no edge. A failed save is reported but still counts as a change.
    if (!answer.edge.isEmpty()) {
        layout.TellIfNotSaved(layout.SetLayBlue(part, answer.edge));
        return true;
    }
    if (answer.key.isEmpty())
        return false;
    layout.TellIfNotSaved(Prefs::Write(answer.key, answer.value));
    return true;
}

void LayoutEditor::ShowDropBar(const QRect& rect)
{
    if (!dropBar) {
        dropBar = new EditHandle(host.Surface());
        dropBar->setAttribute(Qt::WA_TransparentForMouseEvents);
        dropBar->Paint = [](EditHandle* canvas, QPainter& g) { g.fillRect(canvas->rect(), Theme::Accent()); };
    }
    // The 3 pixel mark that ForSubPart gives between two sub-grips is widened to 4 here.
    dropBar->setGeometry(rect.x(), rect.y(), std::max(4, rect.width()), std::max(4, rect.height()));
    dropBar->show();
    Lift(dropBar);
    dropBar->update();
}

// The lock and the reset.

void LayoutEditor::AddLockItem(QMenu* menu)
{
    lockItem = menu->addAction(QStringLiteral("Lock the layout"));
    lockItem->setData(QStringLiteral("lock"));
    lockItem->setCheckable(true);
    // The triggered signal comes from the user's choice and not from setChecked, so MarkLockMenu
    // can set the tick without switching the lock again.
    connect(lockItem, &QAction::triggered, this, [this] { OnLayoutMenu(QStringLiteral("lock")); });
    MarkLockMenu();
}

void LayoutEditor::AddResetItem(QMenu* menu)
{
    QAction* item = menu->addAction(QStringLiteral("Reset the layout"));
    item->setData(QStringLiteral("reset"));
    connect(item, &QAction::triggered, this, [this] { OnLayoutMenu(QStringLiteral("reset")); });
}

void LayoutEditor::MarkLockMenu()
{
    // The tick means locked, the opposite of the host's flag. Before AddLockItem has run there is
    // no item to mark.
    if (lockItem)
        lockItem->setChecked(!host.Unlocked());
}

bool LayoutEditor::OnLayoutMenu(const QString& tag)
{
    LAST_STEP("MainController.OnLayoutMenu");
    if (Same(tag, QStringLiteral("lock"))) {
        const bool unlocked = !host.Unlocked();
        // The switch takes effect before it is saved, so if the write fails the lock still changes
        // for this run and the user is told.
        host.SetUnlocked(unlocked);
        const bool saved = Prefs::Write(
            QStringLiteral("layout_unlocked"), unlocked ? QStringLiteral("1") : QStringLiteral("0"));
        host.ShowStatus(unlocked ? QStringLiteral(
                            "Layout unlocked: drag the \u22EE\u22EE bars to move parts (to the side of a "
                            "column: a new column), \u00D7 hides a part, a small tab puts a bit above or "
                            "below. Appearance > Lock the layout when done.")
                                 : QStringLiteral("Layout locked."));
        layout.TellIfNotSaved(saved);
    } else if (Same(tag, QStringLiteral("reset"))) {
        Reset();
    } else {
        return true;
    }
    // Qt has already flipped the tick by itself on the click; this sets it from the host's state.
    MarkLockMenu();
    layout.LayoutChanged();
    return true;
}

void LayoutEditor::Reset()
{
    // The hidden boxes must be read before the loop below, which empties this very setting.
    const QStringList hidden = Prefs::Read(QStringLiteral("lay2_hide"), QString()).split(QLatin1Char(','));
    bool saved = true;
    // The write stands before the && so that one failure does not keep the remaining settings from
    // being emptied, while saved still remembers it.
    for (const char* key : {"lay_cols", "lay_panel", "lay_frcols", "lay_frmid", "lay_blue", "lay2_p",
             "lay2_f", "lay2_w", "lay2_h", "lay2_hide"})
        saved = Prefs::Write(QLatin1String(key), QString()) && saved;
    layout.DropLaySizes();
    // Splitting an empty setting gives one empty id, which is passed over.
    for (const QString& box : hidden)
        if (!box.isEmpty())
            layout.UnhideBox(box);
    layout.MarkPanelMenu();
    host.ShowStatus(QStringLiteral("The window's layout is back as it came."));
    layout.TellIfNotSaved(saved);
}
