// The game list's top bar: the order of its four items (setting `bar_order`), the text alignment of
// the search box and the count ("bar_align_" and the id), and the "Search bar" menu that edits them.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/layout/LayoutIds.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

using LayoutIds::Holds;
using LayoutIds::Same;

namespace {

const QString kOrderKey = QStringLiteral("bar_order");

// Serves as the default order and as the list of valid ids, so BarOrder drops a stored id that is
// missing here.
const QStringList& DefaultOrder()
{
    static const QStringList ids{
        QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("V"), QStringLiteral("C")};
    return ids;
}

// Upper-cased so that an id stored in either case leads to the same setting.
QString AlignKey(const QString& id)
{
    return QStringLiteral("bar_align_") + id.toUpper();
}

QString ItemName(const QString& id)
{
    const QString key = id.toUpper();
    if (key == QLatin1String("S"))
        return QStringLiteral("Search box");
    if (key == QLatin1String("P"))
        return QStringLiteral("Game list menu");
    if (key == QLatin1String("V"))
        return QStringLiteral("View menu");
    return QStringLiteral("Game count");
}

} // namespace

// Repairs what was stored, so that callers get every item once: a stored "V,S,X" gives V, S, P, C,
// with the unknown X dropped and the missing items added in default order.
QStringList PanelLayout::BarOrder() const
{
    LAST_STEP("MainController.BarOrder");
    QStringList order;
    for (const QString& piece : Prefs::Read(kOrderKey, QStringLiteral("S,P,V,C")).split(QLatin1Char(','))) {
        if (Holds(DefaultOrder(), piece) && !Holds(order, piece))
            order.append(piece);
    }
    for (const QString& id : DefaultOrder()) {
        if (!Holds(order, id))
            order.append(id);
    }
    return order;
}

// Returns exactly "L", "M" or "R" in upper case, which lets BuildBarMenu compare with plain
// equality. The count falls back to "R" when nothing is stored, but an unknown stored value gives
// "L" for it too.
QString PanelLayout::BarAlign(const QString& id) const
{
    LAST_STEP("MainController.BarAlign");
    const QString fallback = Same(id, QStringLiteral("C")) ? QStringLiteral("R") : QStringLiteral("L");
    const QString align = Prefs::Read(AlignKey(id), fallback);
    if (Same(align, QStringLiteral("R")))
        return QStringLiteral("R");
    if (Same(align, QStringLiteral("M")))
        return QStringLiteral("M");
    return QStringLiteral("L");
}

Ctl PanelLayout::BarControl(const QString& id)
{
    const QString key = id.toUpper();
    if (key == QLatin1String("S"))
        return Ctl::SearchBox;
    if (key == QLatin1String("P"))
        return Ctl::PresetMenu;
    if (key == QLatin1String("V"))
        return Ctl::ViewMenu;
    return Ctl::CountLabel;
}

// The tag has the form "id:code", which OnBarMenu splits again. The entry is held by a QPointer
// because a rebuild may delete it before the queued call runs; the handler then gets null and does
// nothing.
void PanelLayout::AddBarEntry(
    QMenu& menu, const QString& text, const QString& tag, bool checkable, bool checked)
{
    QAction* item = menu.addAction(text);
    item->setData(tag);
    item->setCheckable(checkable);
    item->setChecked(checked);
    // Handled once the menu has closed: the handler rebuilds the menu that holds the entry.
    connect(
        item, &QAction::triggered, this, [this, entry = QPointer<QAction>(item)] { OnBarMenu(entry); },
        Qt::QueuedConnection);
}

// Call this before relying on BuildBarMenu, which does nothing while no menu is set.
void PanelLayout::SetBarMenu(QMenu* menu)
{
    barMenu = menu;
    BuildBarMenu();
}

void PanelLayout::BuildBarMenu()
{
    LAST_STEP("MainController.BuildBarMenu");
    QMenu* menu = barMenu;
    if (!menu)
        return;
    // Clearing a QMenu removes the entries but leaves the submenus alive as its children, so they
    // are released here first, while the action list can still reach them.
    for (QAction* old : menu->actions()) {
        if (QMenu* sub = old->menu())
            sub->deleteLater();
    }
    menu->clear();
    for (const QString& id : BarOrder()) {
        QMenu* sub = menu->addMenu(ItemName(id));
        AddBarEntry(*sub, QStringLiteral("Move left"), id + QStringLiteral(":L"), false, false);
        AddBarEntry(*sub, QStringLiteral("Move right"), id + QStringLiteral(":R"), false, false);
        // Only the search box and the count have a text alignment to choose.
        if (!Same(id, QStringLiteral("S")) && !Same(id, QStringLiteral("C")))
            continue;
        sub->addSeparator();
        // Check marks come from the settings on each rebuild, so a click that toggled one entry
        // ends with just the stored choice marked.
        const QString align = BarAlign(id);
        AddBarEntry(*sub, QStringLiteral("Text on the left"), id + QStringLiteral(":SL"), true,
            align == QLatin1String("L"));
        AddBarEntry(*sub, QStringLiteral("Text in the middle"), id + QStringLiteral(":SM"), true,
            align == QLatin1String("M"));
        AddBarEntry(*sub, QStringLiteral("Text on the right"), id + QStringLiteral(":SR"), true,
            align == QLatin1String("R"));
    }
    menu->addSeparator();
    AddBarEntry(*menu, QStringLiteral("As Pelloquin comes"), QStringLiteral("*:reset"), false, false);
}

// Applies one entry's tag: changes the order or an alignment, saves, then rebuilds the menu and
// the layout. With S, P, V, C stored, "V:L" swaps places 2 and 1 and gives S, V, P, C.
bool PanelLayout::OnBarMenu(QAction* item)
{
    LAST_STEP("MainController.OnBarMenu");
    const QStringList parts = item ? item->data().toString().split(QLatin1Char(':')) : QStringList();
    // A null entry or a tag without exactly one colon ends here, before anything is written.
    if (parts.size() != 2)
        return true;
    const QString& id = parts[0];
    const QString code = parts[1].toUpper();
    QStringList order = BarOrder();
    const qsizetype at = LayoutIds::IndexOf(order, id);
    if (code == QLatin1String("RESET")) {
        order = DefaultOrder();
        Prefs::Write(AlignKey(QStringLiteral("S")), QStringLiteral("L"));
        Prefs::Write(AlignKey(QStringLiteral("C")), QStringLiteral("R"));
    } else if (code == QLatin1String("L")) {
        // The first item cannot move further left, nor the last further right; the order is then
        // saved unchanged.
        if (at > 0)
            order.swapItemsAt(at, at - 1);
    } else if (code == QLatin1String("R")) {
        if (at >= 0 && at + 1 < order.size())
            order.swapItemsAt(at, at + 1);
    } else if (code == QLatin1String("SL") || code == QLatin1String("SM") || code == QLatin1String("SR")) {
        // The last letter of the code is the stored value: "SM" saves "M".
        Prefs::Write(AlignKey(id), code.right(1));
    }
    // Every write saves the whole store: the last one decides whether all of it was kept.
    const bool saved = Prefs::Write(kOrderKey, order.join(QLatin1Char(',')));
    // Must follow the writes, since the rebuild reads the order and alignments back from the
    // settings.
    BuildBarMenu();
    LayoutChanged();
    TellIfNotSaved(saved);
    return true;
}
