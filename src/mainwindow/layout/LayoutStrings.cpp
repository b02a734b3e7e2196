// The layout strings of the two areas and their conversion from the older settings, and the saved
// column widths and box heights: read from the settings alone, a damaged value repaired as it is read.

#include "mainwindow/layout/PanelLayout.h"

#include "core/Prefs.h"
#include "mainwindow/layout/LayoutIds.h"

using LayoutIds::Holds;
using LayoutIds::Same;

namespace {

const QString kBar = QStringLiteral("|");
const QString kComma = QStringLiteral(",");

QString DefaultLayout(bool gameArea)
{
    return gameArea ? QStringLiteral("F|G|1,2,4,3") : QStringLiteral("L|I,R,B|C");
}

} // namespace

// Reads an area's string and rebuilds it from the ids the area knows, so callers get each box
// exactly once. A migrated or default string passes through the same repair. Only an empty setting
// leads to migration; a saved text without one valid id is rebuilt from the id list instead.
QString PanelLayout::LayStr(const QString& area)
{
    const QString key = LayoutIds::Area(area);
    const bool game = key == QLatin1String("p");
    const QStringList& ids = game ? LayoutIds::GameBoxes() : LayoutIds::FriendBoxes();
    QString text = Prefs::Read(QStringLiteral("lay2_") + key, QString());
    if (text.isEmpty())
        text = LayMigrate(key, DefaultLayout(game));

    QStringList columns;
    QStringList accepted;
    for (const QString& columnText : text.split(kBar)) {
        QStringList column;
        for (const QString& idText : columnText.split(kComma)) {
            const QString id = idText.trimmed();
            // A box named twice would be placed twice, the second place overwriting the first in
            // layGeo, so the first mention wins.
            if (!Holds(ids, id) || Holds(accepted, id))
                continue;
            column.append(id);
            accepted.append(id);
        }
        if (!column.isEmpty())
            columns.append(column.join(kComma));
    }
    // Boxes the text leaves out join the last column, so a damaged setting cannot make a box
    // unreachable.
    for (const QString& id : ids) {
        if (Holds(accepted, id))
            continue;
        // With nothing accepted there is no last column to extend: the first id opens one and the
        // rest join it.
        if (columns.isEmpty())
            columns.append(id);
        else
            columns.last() += kComma + id;
    }
    return columns.join(kBar);
}

// One older setting is enough to migrate; the other then takes its default order. For example
// lay_cols "GFP" with lay_panel "213" becomes "G|F|2,4,1,3".
QString PanelLayout::LayMigrate(const QString& area, const QString& defaultLayout)
{
    QStringList columns;
    if (LayoutIds::Area(area) == QLatin1String("p")) {
        if (Prefs::Read(QStringLiteral("lay_cols"), QString()).isEmpty()
            && Prefs::Read(QStringLiteral("lay_panel"), QString()).isEmpty())
            return defaultLayout;
        QStringList panel;
        for (const QChar part : LayPanel()) {
            panel.append(part);
            // The older panel order has no digit for box 4, so it goes directly below box 2.
            if (part == QLatin1Char('2'))
                panel.append(QStringLiteral("4"));
        }
        for (const QChar column : LayCols()) {
            if (Same(column, QStringLiteral("F")))
                columns.append(QStringLiteral("F"));
            else if (Same(column, QStringLiteral("G")))
                columns.append(QStringLiteral("G"));
            else
                columns.append(panel.join(kComma));
        }
    } else {
        if (Prefs::Read(QStringLiteral("lay_frcols"), QString()).isEmpty()
            && Prefs::Read(QStringLiteral("lay_frmid"), QString()).isEmpty())
            return defaultLayout;
        QStringList middle;
        for (const QChar box : LayFrMid())
            middle.append(box);
        // The older letters differ from the box ids: F becomes L and M expands to the middle
        // boxes, so "CMF" with "IRB" gives "C|I,R,B|L".
        for (const QChar column : LayFrCols()) {
            if (Same(column, QStringLiteral("F")))
                columns.append(QStringLiteral("L"));
            else if (Same(column, QStringLiteral("M")))
                columns.append(middle.join(kComma));
            else
                columns.append(QStringLiteral("C"));
        }
    }
    return columns.join(kBar);
}

// Accepts only a rearrangement of the default, whose letters are all different: equal length plus
// every letter present rules out duplicates and strangers. For "FGP", "gpf" passes and keeps its
// letter case, while "FFG" lacks P and gives the default.
QString PanelLayout::LayOrder(const QString& key, const QString& defaultOrder)
{
    const QString order = Prefs::Read(key, defaultOrder);
    if (order.size() != defaultOrder.size())
        return defaultOrder;
    for (const QChar c : defaultOrder) {
        if (!order.contains(c, Qt::CaseInsensitive))
            return defaultOrder;
    }
    return order;
}

// A P in the middle moves to the end while the other two keep their order: "GPF" becomes "GFP".
QString PanelLayout::LayCols()
{
    const QString order = LayOrder(QStringLiteral("lay_cols"), QStringLiteral("FGP"));
    // The game panel never stands between the other two columns.
    if (Same(order.mid(1, 1), QStringLiteral("P")))
        return order.left(1) + order.mid(2, 1) + QStringLiteral("P");
    return order;
}

QString PanelLayout::LayPanel()
{
    return LayOrder(QStringLiteral("lay_panel"), QStringLiteral("123"));
}

QString PanelLayout::LayFrCols()
{
    return LayOrder(QStringLiteral("lay_frcols"), QStringLiteral("FMC"));
}

QString PanelLayout::LayFrMid()
{
    return LayOrder(QStringLiteral("lay_frmid"), QStringLiteral("IRB"));
}

// Damaged entries are dropped one by one: "F=262;L=abc;=5;I=-3" leaves only F at 262. When a key
// repeats, in whatever letter case, the last valid entry wins.
NoCaseTable<int> PanelLayout::LoadSizes(const QString& key)
{
    NoCaseTable<int> sizes;
    for (const QString& entry : Prefs::Read(key, QString()).split(QLatin1Char(';'))) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        bool ok = false;
        const int value = entry.mid(equals + 1).toInt(&ok);
        // Zero is never stored, so a lookup that answers 0 can mean that no size is saved.
        if (ok && value > 0)
            sizes.Set(entry.left(equals), value);
    }
    return sizes;
}
