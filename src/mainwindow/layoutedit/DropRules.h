#pragma once

// Where a dragged box or sub-part would land, worked out from the geometry the last layout stored and
// the area's layout string alone, so that every rule can be tried without a window. Preview and apply
// ask the same question: the preview shows or hides the drop bar, the apply writes the setting.

#include "mainwindow/layout/NoCaseTable.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace DropRules {

// What the last layout of the area left behind, and the settings the rules rewrite.
struct Scene {
    NoCaseTable<QVariant> geo; // the layout engine's LayGeo
    NoCaseTable<int> boxTop; // top of each box's slot
    NoCaseTable<int> boxBottom; // bottom of each box's content
    QString layout; // the area's layout string, hidden boxes included
    QStringList subOrder; // the orderable sub-parts of the dragged sub-part's box
    QHash<QString, QRect> grips; // where the grips stand, by grip id ("box:1", "blue:pn")
    QString blueEdge; // "t" or "b": where the dragged sub-part stands now
};

struct Answer {
    enum class Bar { Leave, Hide, Show };
    Bar bar = Bar::Leave;
    QRect rect; // of the drop bar, when shown
    QString key; // the setting a drop writes; empty when the drop changes nothing
    QString value;
    QString edge; // for a sub-part moved to an edge: "t" or "b", written through the layout engine
};

// A box dragged in area "p" or "f" to the point (x, y) of the window.
Answer ForBox(const QString& area, const QString& box, int x, int y, const Scene& scene);
// A sub-part ("pt", "sr" ...) dragged to (x, y).
Answer ForSubPart(const QString& part, int x, int y, const Scene& scene);
// The grip id split into what is dragged: the area ("p" or "f", empty when refused) and the id.
bool Parse(const QString& gripId, QString& kind, QString& id);
// The box a sub-part belongs to; empty for no sub-part.
QString OwnerOf(const QString& part);

} // namespace DropRules
