// Sub-parts: the strips that sit at a box's top or bottom edge (setting `lay_blue`), their order
// inside a box (settings "lay_sub_" and the box id) and where stacked strips go.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/layout/LayoutIds.h"

using LayoutIds::Same;

namespace {

// One text holds all edges as "id=t" or "id=b" entries joined by semicolons, for example
// "pn=t;xa=b".
const QString kEdgesKey = QStringLiteral("lay_blue");
const QString kTop = QStringLiteral("t");
const QString kBottom = QStringLiteral("b");

// The strip ids a box may hold, in their default order. SubOrder takes this as the full set, so an
// id not listed here never gets a place, and an empty list means the box has no strips.
QStringList BuiltInOrder(const QString& box)
{
    if (Same(box, QStringLiteral("1")))
        return {QStringLiteral("pn"), QStringLiteral("pt")};
    if (Same(box, QStringLiteral("L")))
        return {QStringLiteral("xa"), QStringLiteral("xl")};
    if (Same(box, QStringLiteral("C")))
        return {QStringLiteral("xt"), QStringLiteral("xc")};
    return {};
}

// Row heights of the strips that sit at a bottom edge; the rest of a strip's height is the gap above.
int BottomRowH(const QString& subPart)
{
    // Must stay at or below SubPartH for the same strip: 44 of 52 for "xt" leaves a gap of 8, as
    // 28 of 36 does for most others.
    return Same(subPart, QStringLiteral("xt")) ? 44 : 28;
}

} // namespace

// Gives "t" or "b" and nothing else. The built-in edge is worked out first, then a stored entry
// may replace it; the first entry with a valid value wins, and one with another value is passed
// over.
QString PanelLayout::LayBlue(const QString& subPart) const
{
    LAST_STEP("MainController.LayBlue");
    QString edge = kTop;
    if (Same(subPart, QStringLiteral("pn")) || Same(subPart, QStringLiteral("pt"))
        || subPart.startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
        edge = kBottom;
    if (Same(subPart, QStringLiteral("xa")))
        edge = kTop;
    // The typing row follows the chat buttons until it has an edge of its own.
    if (Same(subPart, QStringLiteral("xt")))
        edge = LayBlue(QStringLiteral("xc"));
    // The equals sign belongs to the prefix, so that an id is not matched by a longer one that
    // begins with it.
    const QString prefix = subPart + QLatin1Char('=');
    for (const QString& entry : Prefs::Read(kEdgesKey, QString()).split(QLatin1Char(';'))) {
        if (!entry.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString value = entry.mid(prefix.size());
        if (Same(value, kTop))
            return kTop;
        if (Same(value, kBottom))
            return kBottom;
    }
    return edge;
}

// Drops every earlier entry for the strip before adding the new one, because LayBlue stops at the
// first valid match. Entries of other strips are kept as they were; the result tells whether the
// write succeeded.
bool PanelLayout::SetLayBlue(const QString& subPart, const QString& edge)
{
    LAST_STEP("MainController.SetLayBlue");
    const QString prefix = subPart + QLatin1Char('=');
    QStringList kept;
    for (const QString& entry : Prefs::Read(kEdgesKey, QString()).split(QLatin1Char(';'))) {
        if (!entry.isEmpty() && !entry.startsWith(prefix, Qt::CaseInsensitive))
            kept.append(entry);
    }
    kept.append(prefix + edge);
    return Prefs::Write(kEdgesKey, kept.join(QLatin1Char(';')));
}

// The result holds each built-in id exactly once, whatever was stored: unknown and repeated ids
// are dropped and missing ones follow in built-in order. For box "C", a stored "xc,zz" gives "xc",
// "xt".
QStringList PanelLayout::SubOrder(const QString& box) const
{
    LAST_STEP("MainController.SubOrder");
    const QStringList builtIn = BuiltInOrder(box);
    if (builtIn.isEmpty())
        return {};
    QStringList order;
    const QString stored = Prefs::Read(QStringLiteral("lay_sub_") + box.toUpper(), QString());
    for (const QString& entry : stored.split(QLatin1Char(','))) {
        const QString id = entry.toLower();
        if (builtIn.contains(id) && !order.contains(id))
            order.append(id);
    }
    for (const QString& id : builtIn) {
        if (!order.contains(id))
            order.append(id);
    }
    return order;
}

// Maps each strip to the top of its row, and "top" and "bot" to the span left between the strips.
// Box "C" from 100 to 500 with both strips at the bottom in built-in order: "xc" lands at 472 and
// leaves 464, "xt" lands at 420 and leaves 412.
QHash<QString, int> PanelLayout::SubSpots(const QString& box, int top, int bottom) const
{
    LAST_STEP("MainController.SubSpots");
    QHash<QString, int> spots;
    const QStringList order = SubOrder(box);
    for (const QString& id : order) {
        if (LayBlue(id) == kTop) {
            spots.insert(id, top);
            top += SubPartH(id);
        }
    }
    // Bottom strips are stacked from the edge upwards, so the order is walked backwards to make
    // them read downwards in that order.
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (LayBlue(*it) != kTop) {
            spots.insert(*it, bottom - BottomRowH(*it));
            bottom -= SubPartH(*it);
        }
    }
    // The room the notice takes comes off the list alone: the sub-parts keep their places.
    if (Same(box, listKeepBox))
        bottom = std::max(top, bottom - listKeep);
    spots.insert(QStringLiteral("top"), top);
    spots.insert(QStringLiteral("bot"), bottom);
    return spots;
}

// Adds up the same heights that SubSpots takes off the bottom, so the two must change together.
int PanelLayout::BottomPartsH(const QString& area, const QString& box) const
{
    if (area != LayoutIds::Area(QStringLiteral("f")))
        return 0;
    int height = 0;
    for (const QString& id : SubOrder(box)) {
        if (LayBlue(id) != kTop)
            height += SubPartH(id);
    }
    return height;
}

// The full height a strip takes from its box in SubSpots, the gap included.
int PanelLayout::SubPartH(const QString& subPart)
{
    if (Same(subPart, QStringLiteral("xt")))
        return 52;
    if (Same(subPart, QStringLiteral("xa")))
        return 34;
    return 36;
}

QStringList PanelLayout::BlueIds(const QStringList& subParts)
{
    QStringList ids;
    ids.reserve(subParts.size());
    for (const QString& id : subParts)
        ids.append(QStringLiteral("blue:") + id);
    return ids;
}
