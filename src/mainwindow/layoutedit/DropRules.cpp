/*
 * Works out where a dragged box or sub-part lands and which setting that changes, without touching
 * a window or writing anything. Parse splits the grip id first; the caller then asks ForBox or
 * ForSubPart, which read the stored geometry in the Scene and fill an Answer. An early return
 * leaves the bar at Leave, so the caller keeps what it shows. A box move is done on the layout
 * string, where "|" parts columns and "," parts the boxes in a column.
 */
#include "mainwindow/layoutedit/DropRules.h"

#include "mainwindow/layout/LayoutIds.h"

#include <algorithm>

namespace DropRules {

namespace {

int GeoOf(const Scene& scene, const QString& key)
{
    return scene.geo.Value(key, 0).toInt();
}

// An empty column stays in the result as an empty list: "1,2||3" gives three columns. Rewrite
// drops the empty ones itself.
QList<QStringList> SplitLayout(const QString& layout)
{
    QList<QStringList> columns;
    for (const QString& column : layout.split(QLatin1Char('|')))
        columns.append(column.split(QLatin1Char(','), Qt::SkipEmptyParts));
    return columns;
}

QString JoinLayout(const QList<QStringList>& columns)
{
    QStringList parts;
    for (const QStringList& column : columns)
        parts.append(column.join(QLatin1Char(',')));
    return parts.join(QLatin1Char('|'));
}

using LayoutIds::IndexOf;
using LayoutIds::Same;

// The layout with `box` moved next to `target`: into a new column beside the target's column, or into
// that column before or after the target.
QString Rewrite(const QString& layout, const QString& box, const QString& target, bool side, bool before)
{
    // The box is taken out first, and a column it leaves empty goes too, before any index is
    // looked up. With "1,2|3", moving 3 to the left side of 1's column gives "1,2" and then
    // "3|1,2". The target must be in the layout and differ from the box, or the box would be gone
    // from the result.
    QList<QStringList> columns = SplitLayout(layout);
    for (QStringList& column : columns)
        column.removeIf([&box](const QString& id) { return Same(id, box); });
    columns.removeIf([](const QStringList& column) { return column.isEmpty(); });
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const qsizetype at = IndexOf(columns[c], target);
        if (at < 0)
            continue;
        if (side)
            columns.insert(before ? c : c + 1, QStringList{box});
        else
            columns[c].insert(before ? at : at + 1, box);
        break;
    }
    return JoinLayout(columns);
}

} // namespace

// The kind comes back in lower case and the id as written. Without a colon neither output is
// touched; with an unknown kind both are filled although the result is false.
bool Parse(const QString& gripId, QString& kind, QString& id)
{
    const qsizetype colon = gripId.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    kind = gripId.left(colon).toLower();
    id = gripId.mid(colon + 1);
    return kind == QLatin1String("box") || kind == QLatin1String("frbox") || kind == QLatin1String("blue");
}

QString OwnerOf(const QString& part)
{
    static const QHash<QString, QString> owners{{QStringLiteral("fh"), QStringLiteral("F")},
        {QStringLiteral("sr"), QStringLiteral("G")}, {QStringLiteral("pv"), QStringLiteral("1")},
        {QStringLiteral("pn"), QStringLiteral("1")}, {QStringLiteral("pt"), QStringLiteral("1")},
        {QStringLiteral("pa"), QStringLiteral("3")}, {QStringLiteral("xa"), QStringLiteral("L")},
        {QStringLiteral("xl"), QStringLiteral("L")}, {QStringLiteral("xi"), QStringLiteral("I")},
        {QStringLiteral("xb"), QStringLiteral("B")}, {QStringLiteral("xt"), QStringLiteral("C")},
        {QStringLiteral("xc"), QStringLiteral("C")}};
    return owners.value(part.toLower());
}

Answer ForBox(const QString& area, const QString& box, int x, int y, const Scene& scene)
{
    Answer answer;
    const QString prefix = area + QLatin1Char(':');
    const int n = GeoOf(scene, prefix + QStringLiteral("n"));
    if (n <= 0)
        return answer;
    // A point to the right of every column falls to the last one. Otherwise a column reaches 7
    // pixels past its right edge: with left 0 and width 200, x = 206 is still in it and 207 goes
    // on to the next.
    int column = n - 1;
    for (int i = 0; i < n; ++i) {
        const int left = GeoOf(scene, prefix + QStringLiteral("x") + QString::number(i));
        if (x < left + GeoOf(scene, prefix + QStringLiteral("w") + QString::number(i)) + 7) {
            column = i;
            break;
        }
    }
    const int left = GeoOf(scene, prefix + QStringLiteral("x") + QString::number(column));
    const int width = GeoOf(scene, prefix + QStringLiteral("w") + QString::number(column));
    const QStringList ids = scene.geo.Value(prefix + QStringLiteral("cols"))
                                .toString()
                                .split(QLatin1Char('|'))
                                .value(column)
                                .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The side zones take a fifth of the column, at most 48 pixels: 40 for a width of 200, 48 for
    // 300. With left 10 and width 200, x below 50 or above 170 asks for a new column.
    const int zone = std::min(48, width / 5);
    const bool side = x < left + zone || x > left + width - zone;
    QString target;
    bool before = true;
    if (side) {
        before = x < left + width / 2;
        // Another box in the column serves to find that column again in the layout string. If the
        // dragged box stands there alone, no target is found and the bar is hidden, since a new
        // column beside it would change nothing.
        for (const QString& id : ids) {
            if (!Same(id, box)) {
                target = id;
                break;
            }
        }
        const int top = GeoOf(scene, prefix + QStringLiteral("top"));
        answer.rect = QRect(before ? left - 9 : left + width + 5, top, 4,
            GeoOf(scene, prefix + QStringLiteral("bottom")) - top);
    } else {
        // The drop goes before the first box whose middle is below the pointer. For a box from 100
        // to 200 the middle is 150, so y = 120 lands before it and y = 150 moves on to the next.
        for (const QString& id : ids) {
            if ((scene.boxTop.Value(id) + scene.boxBottom.Value(id)) / 2 > y) {
                target = id;
                break;
            }
        }
        if (target.isEmpty() && !ids.isEmpty()) {
            target = ids.last();
            before = false;
        }
        answer.rect = QRect(
            left, before ? scene.boxTop.Value(target) - 6 : scene.boxBottom.Value(target) + 3, width, 4);
    }
    if (target.isEmpty() || Same(target, box)) {
        answer.bar = Answer::Bar::Hide;
        return answer;
    }
    answer.bar = Answer::Bar::Show;
    const QString rewritten = Rewrite(scene.layout, box, target, side, before);
    // A drop back into the same place still shows the bar but leaves the key empty: in "1,2",
    // putting 1 before 2 gives "1,2" again.
    if (rewritten != scene.layout) {
        answer.key = QStringLiteral("lay2_") + area;
        answer.value = rewritten;
    }
    return answer;
}

Answer ForSubPart(const QString& part, int x, int y, const Scene& scene)
{
    Answer answer;
    const QString box = OwnerOf(part);
    if (box.isEmpty() || !scene.geo.Has(QStringLiteral("bx") + box))
        return answer;
    const QString boxGrip
        = (box == QLatin1String("1") ? QStringLiteral("box:") : QStringLiteral("frbox:")) + box;
    const QRect grip = scene.grips.value(boxGrip);
    const qsizetype own = IndexOf(scene.subOrder, part);
    // Reordering needs two or more sub-parts and a pointer within 6 pixels of the box grip's
    // height. Elsewhere the drag picks the top or bottom edge of the box.
    if (scene.subOrder.size() >= 2 && own >= 0 && grip.top() - 6 <= y
        && y <= grip.top() + grip.height() + 6) {
        const auto gripOf
            = [&scene](const QString& sub) { return scene.grips.value(QStringLiteral("blue:") + sub); };
        // p is a gap, not a sub-part: 0 is before the first and size() after the last.
        qsizetype p = scene.subOrder.size();
        for (qsizetype i = 0; i < scene.subOrder.size(); ++i) {
            const QRect sub = gripOf(scene.subOrder[i]);
            if (x < sub.left() + sub.width() / 2) {
                p = i;
                break;
            }
        }
        const QRect last = gripOf(scene.subOrder.last());
        const int markX
            = p < scene.subOrder.size() ? gripOf(scene.subOrder[p]).left() - 3 : last.left() + last.width();
        answer.bar = Answer::Bar::Show;
        answer.rect = QRect(markX, grip.top(), 3, grip.height());
        // The gaps on both sides of the dragged sub-part mean its present place.
        if (p == own || p == own + 1)
            return answer;
        QStringList order = scene.subOrder;
        order.removeAt(own);
        // Taking the sub-part out moves the later ones down by one. For a,b,c with a dragged to
        // gap 3, the index becomes 2 and the order b,c,a; c dragged to gap 0 needs no shift.
        order.insert(own < p ? p - 1 : p, scene.subOrder[own]);
        answer.key = QStringLiteral("lay_sub_") + box;
        answer.value = order.join(QLatin1Char(','));
        return answer;
    }
    const int bx = GeoOf(scene, QStringLiteral("bx") + box);
    const int by = GeoOf(scene, QStringLiteral("by") + box);
    const int bw = GeoOf(scene, QStringLiteral("bw") + box);
    const int bh = GeoOf(scene, QStringLiteral("bh") + box);
    // The box is halved at its middle: with by 100 and bh 50 the limit is 125, so y = 124 gives
    // "t" and 125 gives "b".
    const QString edge = y < (by + by + bh) / 2 ? QStringLiteral("t") : QStringLiteral("b");
    answer.bar = Answer::Bar::Show;
    answer.rect = QRect(bx, edge == QLatin1String("t") ? by - 2 : by + bh - 2, bw, 4);
    if (!Same(scene.blueEdge, edge))
        answer.edge = edge;
    return answer;
}

} // namespace DropRules
