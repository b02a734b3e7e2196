// The version chooser driven in the main window: its three forms, its rows, the chips and a pick.

#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

using namespace SmallCat;

// Two versions of one title with the same label, from the single-player and the multiplayer lists.
CatalogueFixture WithTwins()
{
    CatalogueFixture catalogue = SmallCatalogue();
    // The two labels differ only in case, and the folder set on the second puts it in the
    // multiplayer list. The chooser has nothing but the list to tell them apart by.
    CatalogueFixture::ConfigRow solo = CatalogueFixture::ConfigOf(81, 8, "Turrican (AGA)");
    CatalogueFixture::ConfigRow duo = CatalogueFixture::ConfigOf(82, 8, "Turrican (aga)");
    duo.folder = "multiplayer/";
    catalogue.Title(8, "Turrican").Config(solo).Config(duo);
    return catalogue;
}

// Drives the version chooser through the whole main window, started on a small catalogue. A test
// shows a title, then reads the chooser in its two shapes: the rows of VersionMenu and the chips
// painted on the strip. Both stand for the same versions in the same order, so an index into one
// serves for the other. Picks are made by mouse clicks on the strip, and their effect is read back
// from the current game, the list rows and the stored preference.
class ResultsChooser : public ResultsTestWindow {
protected:
    void SetUp() override { Start(WithTwins()); }

    // Shows the title's preferred version on the game page, as selecting its row does.
    CatGamePtr ShowTitle(qint64 titleId)
    {
        // SelectShown takes a place in the list as shown now, not a title ID, so the place has to
        // be looked up after each search or change of view.
        C().Results().SelectShown(ShownIndexOf(titleId));
        return C().CurrentGame();
    }

    // A menu of the menu bar by its caption; null when there is none.
    QMenu* BarMenu(const QString& caption) const
    {
        for (QAction* item : C().Shell().Win()->menuBar()->actions()) {
            if (item->text() == caption)
                return item->menu();
        }
        return nullptr;
    }

    // Flattens a menu into "text|data" strings, with "-" for a separator, so that captions, stored
    // values and order are compared in one go. An entry without data ends in a bare "|".
    static QStringList Entries(const QMenu& menu)
    {
        QStringList entries;
        for (const QAction* item : menu.actions())
            entries.append(
                item->isSeparator() ? QStringLiteral("-") : item->text() + '|' + item->data().toString());
        return entries;
    }

    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < C().Ui().VersionMenu->count(); ++row)
            rows.append(C().Ui().VersionMenu->itemText(row));
        return rows;
    }

    // Gives the strip a width and paints it at once, without waiting for the event loop. Tests
    // call this before they read VerChipStrip, so that the chip positions belong to the width they
    // asked for.
    QImage PaintChips(int width) const
    {
        C().Results().VerChips()->resize(width, 24);
        QImage image(width, 24, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled first; magenta shows up anything
        // the strip leaves unpainted.
        image.fill(Qt::magenta);
        C().Results().VerChips()->render(&image);
        return image;
    }
};

TEST_F(ResultsChooser, RowsOfTheVersionsAndOfAGameAlone)
{
    const CatGamePtr lemmings = ShowTitle(1);
    EXPECT_EQ(Rows(), (QStringList{"ADF", "CD32"}));
    EXPECT_EQ(C().Results().VersionCount(), 2);
    // Each row carries its game as item data, and the row chosen has to hold the very game on the
    // page, not just one with the same label.
    EXPECT_EQ(C().Ui().VersionMenu->currentData().value<CatGamePtr>(), lemmings);
    EXPECT_TRUE(C().Ui().VersionMenu->isEnabled());
    EXPECT_EQ(C().Ui().TitleLabel->text(), "Lemmings");
    EXPECT_EQ(C().Ui().VersionMenu->toolTip(),
        "This game comes in several versions (e.g. WHDLoad, AGA, CD32). Pick one to play.");

    // Labels alike but for case tell their lists apart.
    ShowTitle(8);
    EXPECT_EQ(Rows(), (QStringList{"AGA (single-player list)", "aga (multiplayer list)"}));

    // A title with one version still gets its row, but the menu is disabled and the tooltip says
    // why.
    const CatGamePtr soccer = ShowTitle(4);
    EXPECT_EQ(Rows(), QStringList{"ADF"});
    EXPECT_EQ(C().Ui().VersionMenu->currentIndex(), 0);
    EXPECT_FALSE(C().Ui().VersionMenu->isEnabled());
    EXPECT_EQ(C().Ui().VersionMenu->toolTip(), "This game comes in one version only");
    EXPECT_EQ(C().Ui().TitleLabel->text(), C().ShowName(soccer->Name));
}

TEST_F(ResultsChooser, MenuBarOffersTheFormsAndTheImport)
{
    QMenu* appearance = BarMenu("&Appearance");
    ASSERT_NE(appearance, nullptr);
    const auto found = std::find_if(appearance->actions().cbegin(), appearance->actions().cend(),
        [](const QAction* item) { return item->text() == "Game versions"; });
    ASSERT_NE(found, appearance->actions().cend());
    EXPECT_EQ((*found)->menu(), C().Results().VerWhereMenu());
    for (const char* caption : {"Icons in Options", "Captions"})
        EXPECT_TRUE(std::any_of(appearance->actions().cbegin(), appearance->actions().cend(),
            [caption](const QAction* item) { return item->text() == caption; }))
            << caption;
    ASSERT_NE(C().Results().VerWhereMenu(), nullptr);
    // The part after the bar is the value that picking the entry writes to the setting
    // "ver_where".
    EXPECT_EQ(Entries(*C().Results().VerWhereMenu()),
        (QStringList{"Buttons under the game name|chips", "Menu under the game name|menu",
            "Menu in the Start panel|start"}));
    for (const QAction* item : C().Results().VerWhereMenu()->actions())
        EXPECT_TRUE(item->isEnabled());
    // Marked at start from the setting, which is missing: the chips.
    EXPECT_TRUE(C().Results().VerWhereMenu()->actions()[0]->isChecked());
    EXPECT_FALSE(C().Results().VerWhereMenu()->actions()[1]->isChecked());

    QMenu* file = BarMenu("&File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Entries(*file),
        (QStringList{"Import from an older Pelloquin...|import", "-", "Update game list now|dbupdate", "-",
            "Stop FS-UAE|stopemu", "Stop the server on this PC|stopserver", "-", "E&xit|"}));
    EXPECT_EQ(file->actions()[0], C().Menus().ImportItem());
    EXPECT_EQ(C().Shell().Win()->menuBar()->actions().size(), 4);
}

TEST_F(ResultsChooser, FormFollowsTheMenuAndThePage)
{
    QMenu* where = C().Results().VerWhereMenu();
    ASSERT_NE(where, nullptr);
    struct Case {
        // The entry to trigger, the value it has to store, and which of the three widgets then
        // show. Only the form in the Start panel has a label beside its menu.
        int item;
        const char* stored;
        bool menu, label, chips;
    } const cases[] = {
        {1, "menu", true, false, false},
        {2, "start", true, true, false},
        {0, "chips", false, false, true},
    };
    // The window starts with the chips, so entry 0 is triggered last; every step then really
    // changes the form.
    for (const Case& c : cases) {
        where->actions()[c.item]->trigger();
        EXPECT_EQ(Prefs::Read("ver_where", ""), c.stored);
        // The marks exclude one another: the entry just picked is checked and the other two are
        // not.
        for (int item = 0; item < 3; ++item)
            EXPECT_EQ(where->actions()[item]->isChecked(), item == c.item) << c.stored << " " << item;
        // isHidden tells whether the widget itself was hidden. isVisible would also depend on its
        // parents and on the window being on screen.
        EXPECT_EQ(!C().Ui().VersionMenu->isHidden(), c.menu) << c.stored;
        EXPECT_EQ(!C().Ui().VersionLabel->isHidden(), c.label) << c.stored;
        EXPECT_EQ(!C().Results().VerChips()->isHidden(), c.chips) << c.stored;
    }

    // A setting written elsewhere: the case does not matter, and anything else is the chips.
    struct Stored {
        const char* stored;
        int checked;
    } const stored[] = {{"MENU", 1}, {"Start", 2}, {"elsewhere", 0}, {"", 0}};
    for (const Stored& c : stored) {
        Prefs::Write("ver_where", c.stored);
        // The setting was written past the menu, so the marks have to be brought up to date from
        // it before they are checked.
        C().Results().MarkVerWhereMenu();
        for (int item = 0; item < 3; ++item)
            EXPECT_EQ(where->actions()[item]->isChecked(), item == c.checked) << c.stored << " " << item;
    }

    // Options and Friends show none of the three.
    Prefs::Write("ver_where", "start");
    C().SetMode(Page::Options);
    // The stored form is "start", which does show its menu and label on the game page, so it is
    // the page that hides them here.
    C().Results().SyncVersionPlace();
    EXPECT_TRUE(C().Ui().VersionMenu->isHidden() && C().Ui().VersionLabel->isHidden()
        && C().Results().VerChips()->isHidden());
}

TEST_F(ResultsChooser, ChipsShowTheRowsAndAClickPicksAVersion)
{
    Prefs::Write("ver_where", "chips");
    const CatGamePtr shown = ShowTitle(1);
    const QImage chips = PaintChips(300);
    // The chips are indexed below, so the test has to stop here if the strip does not hold both.
    ASSERT_EQ(C().Results().VerChipStrip().left.size(), 2);
    const int selected = C().Ui().VersionMenu->currentIndex();
    // With exactly two versions, 1 - selected is the one not chosen: 0 becomes 1 and 1 becomes 0.
    const int other = 1 - selected;
    const auto middle = [](int left, int right) { return (left + right) / 2; };
    // The chosen version's chip is filled with the accent colour, the other with the panel colour.
    EXPECT_EQ(chips.pixelColor(C().Results().VerChipStrip().left[selected] + 3, 12), Theme::Accent());
    EXPECT_EQ(chips.pixelColor(C().Results().VerChipStrip().left[other] + 3, 12), Theme::Panel());

    QTest::mouseClick(C().Results().VerChips(), Qt::LeftButton, {},
        QPoint(
            middle(C().Results().VerChipStrip().left[other], C().Results().VerChipStrip().right[other]), 12));
    const CatGamePtr picked = C().CurrentGame();
    EXPECT_NE(picked, shown);
    EXPECT_EQ(picked->TitleID, 1);
    // The choice is remembered per title: the key is "ver_" and the title ID, the value the ID of
    // the configuration picked.
    EXPECT_EQ(Prefs::Read("ver_1", ""), QString::number(picked->ConfigID));
    const qsizetype index = ShownIndexOf(1);
    // The list of shown games and the row in the list widget each hold the version, so both have
    // to change, or a later selection would bring back the old one.
    EXPECT_EQ(C().Results().Shown()[index], picked);
    EXPECT_EQ(ResultRows::GameAt(C().Ui().GameList, int(index)), picked);
    // Every cell of the row follows the chosen version.
    EXPECT_EQ(C().Ui().GameList->topLevelItem(int(index))->text(4), picked->Modified.left(10));

    // The gap between two chips picks nothing.
    const int gap = C().Results().VerChipStrip().right[0] + 1;
    QTest::mouseClick(C().Results().VerChips(), Qt::LeftButton, {}, QPoint(gap, 12));
    EXPECT_EQ(C().CurrentGame(), picked);
}

TEST_F(ResultsChooser, NarrowStripOffersTheRestInAMenu)
{
    ShowTitle(1);
    // 100 px is too little for any version chip together with the overflow chip, yet enough for
    // the overflow chip alone. So left is empty and more holds the overflow chip's position
    // instead of -1.
    PaintChips(100);
    ASSERT_EQ(C().Results().VerChipStrip().left.size(), 0);
    ASSERT_GE(C().Results().VerChipStrip().more, 0);
    EXPECT_EQ(C().Results().VerChipStrip().moreLabel, "+2 more");
    const int selected = C().Ui().VersionMenu->currentIndex();

    // The overflow menu lists both rows, the chosen one ticked; picking the other applies it.
    QStringList offered;
    QList<bool> ticks;
    // The timer has to be set before the click: the click opens the menu and returns only when the
    // menu has closed, so what happens inside the menu must come from an event that fires while it
    // is open.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) {
            offered.append(item->text());
            ticks.append(item->isChecked());
        }
        // Picks the other version as a user would from the keyboard. Return also closes the menu,
        // which lets the mouse click below come back.
        menu->setActiveAction(menu->actions()[1 - selected]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(
        C().Results().VerChips(), Qt::LeftButton, {}, QPoint(C().Results().VerChipStrip().more + 5, 12));
    EXPECT_EQ(offered, (QStringList{"ADF", "CD32"}));
    EXPECT_EQ(ticks, (QList<bool>{selected == 0, selected == 1}));
    EXPECT_EQ(C().Ui().VersionMenu->currentIndex(), 1 - selected);

    // On the Join page the chips answer nothing.
    C().SetMode(Page::Join);
    EXPECT_FALSE(C().Results().VerChipsActive());
    const int now = C().Ui().VersionMenu->currentIndex();
    // This is the same spot that opened the overflow menu before. On this page the click must
    // neither open it nor change the version.
    QTest::mouseClick(
        C().Results().VerChips(), Qt::LeftButton, {}, QPoint(C().Results().VerChipStrip().more + 5, 12));
    EXPECT_EQ(C().Ui().VersionMenu->currentIndex(), now);
}

TEST_F(ResultsChooser, SingleVersionChipIsMutedAndIgnoresClicks)
{
    const CatGamePtr soccer = ShowTitle(4);
    const QImage chips = PaintChips(300);
    ASSERT_EQ(C().Results().VerChipStrip().left.size(), 1);
    EXPECT_FALSE(C().Results().VerChipsActive());
    // The chip of a single version is muted rather than filled with the accent colour, although
    // its row is the one chosen, because there is nothing to pick.
    EXPECT_EQ(chips.pixelColor(C().Results().VerChipStrip().left[0] + 3, 12), Theme::Muted());
    QTest::mouseClick(
        C().Results().VerChips(), Qt::LeftButton, {}, QPoint(C().Results().VerChipStrip().left[0] + 5, 12));
    EXPECT_EQ(C().CurrentGame(), soccer);
    EXPECT_EQ(C().Ui().VersionMenu->currentIndex(), 0);
    // "unset" is the default that Read returns for a missing key, so getting it back proves that
    // the click stored nothing.
    EXPECT_EQ(Prefs::Read("ver_4", "unset"), "unset");
}

TEST_F(ResultsChooser, PickingTheChosenVersionInTheOverflowMenuWritesNothing)
{
    const CatGamePtr shown = ShowTitle(1);
    PaintChips(100);
    ASSERT_GE(C().Results().VerChipStrip().more, 0);
    const int selected = C().Ui().VersionMenu->currentIndex();
    // Set only once the menu was found and the key sent. Without this flag the test would also
    // pass if the menu never opened, since nothing is expected to change.
    bool picked = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The row already chosen is picked again. That must not count as a choice, so no
        // preference may appear for the title.
        menu->setActiveAction(menu->actions()[selected]);
        QTest::keyClick(menu, Qt::Key_Return);
        picked = true;
    });
    QTest::mouseClick(
        C().Results().VerChips(), Qt::LeftButton, {}, QPoint(C().Results().VerChipStrip().more + 5, 12));
    ASSERT_TRUE(picked);
    EXPECT_EQ(C().Ui().VersionMenu->currentIndex(), selected);
    EXPECT_EQ(C().CurrentGame(), shown);
    EXPECT_EQ(Prefs::Read("ver_1", "unset"), "unset");
}

// The route that once hung the window: chips left from the grouped view, a chip clicked in the list of
// all versions, then a random pick over rows that all held the game shown.
TEST_F(ResultsChooser, ViewChangeRefillsTheChooserAndAPickKeepsEveryVersionItsOwnRow)
{
    // Narrows the list to the versions of one title, so that the list of all versions below has
    // exactly two rows.
    Search("lemmings");
    const CatGamePtr shown = ShowTitle(1);
    PaintChips(300);
    ASSERT_EQ(C().Results().VerChipStrip().left.size(), 2);
    const int other = 1 - C().Ui().VersionMenu->currentIndex();
    // The middle of the other version's chip, kept from the layout with two chips. It is clicked
    // again after the change of view, when the strip holds only one.
    const int otherChip
        = (C().Results().VerChipStrip().left[other] + C().Results().VerChipStrip().right[other]) / 2;

    // Entry 2 lists every version in a row of its own; entry 0, used at the end, groups them by
    // title.
    C().Ui().ViewMenu->setCurrentIndex(2);
    ASSERT_FALSE(C().Pages().Grouped());
    ASSERT_EQ(C().Ui().GameList->RowCount(), 2);
    EXPECT_EQ(Rows(), QStringList{C().Results().VersionLabelOf(*shown)})
        << "each version is a row of its own: one chip";
    PaintChips(300);
    // Clicks where the other version's chip was in the grouped view. If that still picked it, the
    // version could land in a row that is not its own and both rows would hold the same game.
    QTest::mouseClick(C().Results().VerChips(), Qt::LeftButton, {}, QPoint(otherChip, 12));
    const CatGamePtr first = ResultRows::GameAt(C().Ui().GameList, 0);
    const CatGamePtr second = ResultRows::GameAt(C().Ui().GameList, 1);
    ASSERT_NE(first, second);
    ASSERT_NE(C().Results().Shown()[0], C().Results().Shown()[1]);
    // A pick written from elsewhere leaves the rows of all versions as they are.
    C().Results().PutVersionInRows(shown == first ? second : first);
    ASSERT_NE(ResultRows::GameAt(C().Ui().GameList, 0), ResultRows::GameAt(C().Ui().GameList, 1));
    ASSERT_NE(C().Results().Shown()[0], C().Results().Shown()[1]);

    // The random pick from below the rows picks the row not shown.
    QMenu menu;
    const QRect last = C().Ui().GameList->visualItemRect(C().Ui().GameList->topLevelItem(1));
    // 20 px below the last row there is no game under the pointer, so the menu is the one for the
    // list as a whole, which offers the random pick.
    MenuAt(QPoint(last.center().x(), last.bottom() + 20), menu);
    QAction* random = Item(menu, "Pick a random game from these");
    ASSERT_NE(random, nullptr);
    const CatGamePtr before = C().CurrentGame();
    C().Results().OnListMenuPicked(C().Ui().GameList, random);
    // With two rows, leaving out the game on show makes the result certain. A draw from both would
    // fail here about half of the time.
    EXPECT_NE(C().CurrentGame(), before);
    EXPECT_TRUE(C().Shell().StatusText().startsWith("Random pick: "));

    // Back to the grouped list: the chooser offers both versions again.
    C().Ui().ViewMenu->setCurrentIndex(0);
    ASSERT_TRUE(C().Pages().Grouped());
    EXPECT_EQ(Rows(), (QStringList{"ADF", "CD32"}));
    // The random pick has changed the game, so the refilled chooser has to stand on that version
    // and not on the one chosen before the view changed.
    EXPECT_EQ(C().Ui().VersionMenu->currentData().value<CatGamePtr>(), C().CurrentGame());
}

// A third version of the twins' title, preferred for its WHDLoad tag.
CatalogueFixture WithTriplets()
{
    // The 8 puts this configuration under the twins' title, so that title now has three versions.
    CatalogueFixture::ConfigRow whd = CatalogueFixture::ConfigOf(83, 8, "Turrican (WHD)");
    whd.folder = "";
    return WithTwins().Config(whd);
}

// Keeps the helpers but starts the window on three versions. SetUp does not call the one it
// replaces, which would start the window on the twins alone.
class ResultsChooserGone : public ResultsChooser {
protected:
    void SetUp() override { Start(WithTriplets()); }
};

TEST_F(ResultsChooserGone, ShownGameLeftOutOfItsVersionsSelectsNoRowAndAnyRowCanBePicked)
{
    const CatGamePtr whd = ShowTitle(8);
    // All that follows depends on the WHD version being the one on show, so the test stops here if
    // another was preferred.
    ASSERT_EQ(whd->ConfigID, 83);
    // The search leaves out the version shown; the page still shows it.
    Search("aga");
    ASSERT_EQ(C().CurrentGame(), whd);
    // The game passed in is not among the versions the search left. The menu lists those that
    // remain and selects none, rather than marking a version that is not on the page.
    C().Results().FillVersionMenu(whd);
    EXPECT_EQ(Rows(), (QStringList{"AGA (single-player list)", "aga (multiplayer list)"}));
    EXPECT_EQ(C().Ui().VersionMenu->currentIndex(), -1);
    const QImage chips = PaintChips(300);
    ASSERT_EQ(C().Results().VerChipStrip().left.size(), 2);
    // No row is chosen, so neither chip may have the accent colour.
    for (int chip = 0; chip < 2; ++chip)
        EXPECT_EQ(chips.pixelColor(C().Results().VerChipStrip().left[chip] + 3, 12), Theme::Panel()) << chip;

    // The first row is a choice like any other.
    const CatGamePtr first = C().Ui().VersionMenu->itemData(0).value<CatGamePtr>();
    // The chooser stands at -1, so picking row 0 is a real change. Were -1 treated as the first
    // row, this click would look like picking the chosen version again and do nothing.
    QTest::mouseClick(C().Results().VerChips(), Qt::LeftButton, {},
        QPoint((C().Results().VerChipStrip().left[0] + C().Results().VerChipStrip().right[0]) / 2, 12));
    EXPECT_EQ(C().CurrentGame(), first);
    EXPECT_EQ(Prefs::Read("ver_8", ""), QString::number(first->ConfigID));
    EXPECT_EQ(C().Ui().VersionMenu->currentIndex(), 0);
}

} // namespace
