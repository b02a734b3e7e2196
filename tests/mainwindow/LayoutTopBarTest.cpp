// The top bar's saved order and alignments and the "Search bar" menu that edits them.

#include "LayoutFakeHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

class LayoutTopBarTest : public LayoutTest {
protected:
    // Attaching the menu also fills it, so a test can look up entries before it has made a choice.
    void SetUp() override { layout.SetBarMenu(&menu); }

    // Entries without a submenu, such as the separator and the reset entry, are skipped, which
    // leaves the bar items in menu order.
    QStringList SubMenuNames() const
    {
        QStringList names;
        for (QAction* item : menu.actions()) {
            if (item->menu())
                names.append(item->text());
        }
        return names;
    }

    // Searches the top level and one level of submenus for the tag kept in an action's data, and
    // gives null when there is none. A choice changes the menu, so the tests look an entry up
    // again after it.
    QAction* Entry(const QString& tag) const
    {
        for (QAction* item : menu.actions()) {
            if (item->data().toString() == tag)
                return item;
            if (QMenu* sub = item->menu()) {
                for (QAction* inner : sub->actions()) {
                    if (inner->data().toString() == tag)
                        return inner;
                }
            }
        }
        return nullptr;
    }

    // Hands the handler an action that is not part of the menu: the tag in its data is enough. The
    // call acts at once, unlike a triggered menu entry, which needs the event loop.
    bool Choose(const QString& tag)
    {
        QAction item;
        item.setData(tag);
        return layout.OnBarMenu(&item);
    }

    PanelLayout layout{host};
    QMenu menu;
};

TEST_F(LayoutTopBarTest, BarOrderRepairsTheSetting)
{
    // Unknown, repeated and longer entries are dropped, and missing items follow in default order.
    // "S,S,X,PV,v" keeps S and v in their stored case, then gains P and C. Entries are not
    // trimmed, so " P" counts as unknown and P moves to the end.
    const std::pair<const char*, const char*> cases[] = {
        {"", "S,P,V,C"},
        {"C,S", "C,S,P,V"},
        {"S,S,X,PV,v", "S,v,P,C"},
        {"S, P,V,C", "S,V,C,P"},
        {"c,v,p,s", "c,v,p,s"},
    };
    for (const auto& [stored, order] : cases) {
        Setting("bar_order", stored);
        EXPECT_EQ(layout.BarOrder().join(QLatin1Char(',')), QString::fromUtf8(order)) << stored;
    }
    Prefs::Clear();
    EXPECT_EQ(layout.BarOrder().join(QLatin1Char(',')), QStringLiteral("S,P,V,C"));
}

TEST_F(LayoutTopBarTest, BarAlignDefaultsOnlyForAnAbsentKey)
{
    EXPECT_EQ(layout.BarAlign(QStringLiteral("C")), QStringLiteral("R"));
    EXPECT_EQ(layout.BarAlign(QStringLiteral("S")), QStringLiteral("L"));
    // The default R of C holds just while the key is absent. A stored value that is empty or
    // unknown gives L, even for C.
    const std::pair<const char*, const char*> cases[] = {{"r", "R"}, {"x", "L"}, {"", "L"}, {"m", "M"}};
    for (const auto& [stored, align] : cases) {
        Setting("bar_align_C", stored);
        EXPECT_EQ(layout.BarAlign(QStringLiteral("c")), QString::fromUtf8(align)) << stored;
    }
}

TEST_F(LayoutTopBarTest, BarControlNamesEachItem)
{
    EXPECT_EQ(PanelLayout::BarControl(QStringLiteral("s")), Ctl::SearchBox);
    EXPECT_EQ(PanelLayout::BarControl(QStringLiteral("P")), Ctl::PresetMenu);
    EXPECT_EQ(PanelLayout::BarControl(QStringLiteral("V")), Ctl::ViewMenu);
    EXPECT_EQ(PanelLayout::BarControl(QStringLiteral("C")), Ctl::CountLabel);
    // An unknown letter falls back to the same control as C.
    EXPECT_EQ(PanelLayout::BarControl(QStringLiteral("?")), Ctl::CountLabel);
}

TEST_F(LayoutTopBarTest, MenuListsTheItemsInOrderWithTheirAlignment)
{
    EXPECT_EQ(SubMenuNames(),
        (QStringList{QStringLiteral("Search box"), QStringLiteral("Game list menu"),
            QStringLiteral("View menu"), QStringLiteral("Game count")}));
    // Tags have the form item, colon, action: L and R move the item, while SL, SM and SR set its
    // text alignment.
    QMenu* search = menu.actions().first()->menu();
    QStringList entries;
    for (QAction* item : search->actions())
        entries.append(item->isSeparator() ? QStringLiteral("-")
                                           : item->text() + QLatin1Char('|') + item->data().toString());
    EXPECT_EQ(entries,
        (QStringList{QStringLiteral("Move left|S:L"), QStringLiteral("Move right|S:R"), QStringLiteral("-"),
            QStringLiteral("Text on the left|S:SL"), QStringLiteral("Text in the middle|S:SM"),
            QStringLiteral("Text on the right|S:SR")}));
    EXPECT_TRUE(Entry(QStringLiteral("S:SL"))->isChecked());
    EXPECT_FALSE(Entry(QStringLiteral("S:SR"))->isChecked());
    // With nothing stored, the check marks show the defaults: left for S and right for C.
    EXPECT_TRUE(Entry(QStringLiteral("C:SR"))->isChecked());
    // The game list menu has just the two move entries and no alignment.
    EXPECT_EQ(menu.actions()[1]->menu()->actions().size(), 2);
    EXPECT_TRUE(menu.actions()[4]->isSeparator());
    EXPECT_EQ(menu.actions().last()->text(), QStringLiteral("As Pelloquin comes"));
    EXPECT_EQ(menu.actions().last()->data().toString(), QStringLiteral("*:reset"));
}

TEST_F(LayoutTopBarTest, MovingAnItemRewritesTheOrderMenuAndLayout)
{
    EXPECT_TRUE(Choose(QStringLiteral("P:R")));
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("S,V,P,C"));
    EXPECT_EQ(SubMenuNames(),
        (QStringList{QStringLiteral("Search box"), QStringLiteral("View menu"),
            QStringLiteral("Game list menu"), QStringLiteral("Game count")}));
    EXPECT_EQ(host.Count(QStringLiteral("RepaintGrips")), 1);
    // The view menu now stands second in the bar, so its control must have moved along with the
    // stored order.
    EXPECT_EQ(host.At(Ctl::ViewMenu).left(), 292 + 212);

    // At either end nothing moves, yet the order is written and the window laid out again.
    Choose(QStringLiteral("S:L"));
    // The item letter of a tag may be lower case, yet the order is written back in capitals.
    Choose(QStringLiteral("c:R"));
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("S,V,P,C"));
    EXPECT_EQ(host.Count(QStringLiteral("RepaintGrips")), 3);
    Choose(QStringLiteral("c:L"));
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("S,V,C,P"));
}

TEST_F(LayoutTopBarTest, AlignmentEntriesAndReset)
{
    Choose(QStringLiteral("C:SM"));
    EXPECT_EQ(Stored("bar_align_C"), QStringLiteral("M"));
    EXPECT_TRUE(Entry(QStringLiteral("C:SM"))->isChecked());
    EXPECT_FALSE(Entry(QStringLiteral("C:SR"))->isChecked());

    // Stored by hand, since the menu has no alignment entries for P. The reset below leaves this
    // value alone.
    Setting("bar_align_P", "R");
    Choose(QStringLiteral("S:SR"));
    // Moving V left from the default S,P,V,C swaps it with P.
    Choose(QStringLiteral("V:L"));
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("S,V,P,C"));
    // The reset writes the defaults out instead of removing the keys: Stored() would give
    // "<unset>" for a removed one.
    Choose(QStringLiteral("*:reset"));
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("S,P,V,C"));
    EXPECT_EQ(Stored("bar_align_S"), QStringLiteral("L"));
    EXPECT_EQ(Stored("bar_align_C"), QStringLiteral("R"));
    EXPECT_EQ(Stored("bar_align_P"), QStringLiteral("R"));
}

TEST_F(LayoutTopBarTest, TagsThatDoNotSplitInTwoAreIgnored)
{
    for (const char* tag : {"", "S", "S:L:x"}) {
        // The handler returns true even for a tag it ignores, so the result does not tell whether
        // something changed. The unset order and the missing repaint show that.
        EXPECT_TRUE(Choose(QString::fromUtf8(tag)));
        EXPECT_EQ(Stored("bar_order"), QStringLiteral("<unset>")) << tag;
    }
    EXPECT_EQ(host.Count(QStringLiteral("RepaintGrips")), 0);
    // This tag does split in two, so it goes through like a move: the unknown action changes no
    // position, but the order is still written.
    Choose(QStringLiteral("S:zz"));
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("S,P,V,C"));
}

TEST_F(LayoutTopBarTest, ChoosingFromTheMenuIsHandledOnceItHasClosed)
{
    Entry(QStringLiteral("S:R"))->trigger();
    // The signal has been emitted, but the handling is queued. Until events are processed nothing
    // is stored and the menu keeps its old entries.
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("<unset>"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("P,S,V,C"));
    Entry(QStringLiteral("*:reset"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored("bar_order"), QStringLiteral("S,P,V,C"));
    // Two choices have refilled the menu by now. Four submenus show that the old entries were
    // replaced and not added to.
    EXPECT_EQ(SubMenuNames().size(), 4);
}

} // namespace
