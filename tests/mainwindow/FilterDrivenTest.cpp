/*
 * Drives the filter panel, the preset menu, the search box and the lists editor of a real main
 * window, and checks what reaches the catalogue, the results and the settings. A test starts the
 * window on a small catalogue, then clicks or types, and looks at the page through the controller.
 * Ticks and presets change the same filter states, and the shown games follow from them. Opening
 * or closing a heading changes the row numbers below it, so rows are looked up by caption again
 * after such a click.
 */
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "support/FileSizeLimit.h"
#include "support/ShellFixture.h"
#include "windows/ListsWindow.h"

#include "FilterPanelDriver.h"
#include "mainwindow/controllers/PadInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

namespace {

// The main window on the small catalogue, driven through its controls.
class FilterDriven : public testing::Test {
public:
    // Writes the catalogue and the settings before the window opens, so that the start already
    // finds them. The last check makes sure that the panel has rows, because the tests go on to
    // click them.
    void Start(const QByteArray& settings = {}, const CatalogueFixture& catalogue = SmallCatalogue())
    {
        shell.WriteStarter(catalogue);
        if (!settings.isEmpty())
            shell.Settings(settings);
        shell.OpenShown(QSize(1200, 760));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
        ASSERT_GT(C().Ui().FilterList->RowCount(), 0);
    }

    MainController& C() const { return shell.Controller(); }
    ListBox& Panel() const { return *C().Ui().FilterList; }

    QStringList Captions() const { return FilterPanelDriver::Captions(Panel()); }
    // Needs the exact caption, with the indent and the triangle of a heading, and gives the first
    // match or -1. The same name can stand under two attributes; then the search has to begin at
    // the right heading.
    int RowOf(const QString& caption) const { return int(Captions().indexOf(caption)); }
    QString Count(int row) const { return Panel().topLevelItem(row)->text(1); }
    bool Ticked(int row) const { return Panel().topLevelItem(row)->checkState(0) == Qt::Checked; }

    // Clicks the row itself, which toggles a heading, or with checkBox its tick box, which changes
    // the filter.
    void ClickRow(int row, bool checkBox = false) const
    {
        FilterPanelDriver::ClickRow(Panel(), row, checkBox);
    }

    // Joins caption and tag with "|", so that one comparison covers the text, the tag and the
    // order of the menu.
    QStringList Presets() const
    {
        QStringList rows;
        for (int row = 0; row < C().Ui().PresetMenu->count(); ++row)
            rows.append(C().Ui().PresetMenu->itemText(row) + QLatin1Char('|')
                + C().Ui().PresetMenu->itemData(row).toString());
        return rows;
    }
    // Setting the index acts like a choice in the menu, because the combo box signals the change.
    // Choosing the entry that is already current signals nothing.
    void ChoosePreset(const QString& tag) const
    {
        C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(tag));
    }

    QStringList ShownNames() const
    {
        QStringList names;
        for (const CatGamePtr& game : C().Results().Shown())
            names.append(game->Name);
        return names;
    }

    ShellFixture shell;
};

TEST_F(FilterDriven, HeadingsOpenAndCloseAndAreRememberedAcrossRuns)
{
    Start();
    // U+25B8 marks a closed heading and U+25BE an open one. Attribute headings are indented by
    // three spaces, group headings are not.
    const QString release = QStringLiteral("\u25B8  RELEASE");
    ASSERT_GE(RowOf(release), 0);
    // The headings inside a closed group have no row at all, so they cannot be found until the
    // group is open.
    EXPECT_EQ(RowOf(QStringLiteral("   \u25B8  Publisher")), -1);
    const int rows = Panel().RowCount();
    ClickRow(RowOf(release));
    EXPECT_GE(RowOf(QStringLiteral("\u25BE  RELEASE")), 0);
    EXPECT_GT(Panel().RowCount(), rows);
    // The state of a heading is stored at the click, not when the window closes.
    EXPECT_TRUE(Prefs::Read(QStringLiteral("filters_closed"), {}).contains(QStringLiteral("g1=0")));

    // A press on a heading's count column toggles it too.
    const int publisher = RowOf(QStringLiteral("   \u25B8  Publisher"));
    ASSERT_GE(publisher, 0);
    QTest::mouseClick(Panel().viewport(), Qt::LeftButton, {},
        Panel().visualRect(Panel().model()->index(publisher, 1)).center());
    // The first choice comes directly below its heading, which shows that the click in the count
    // column opened it.
    EXPECT_EQ(RowOf(QStringLiteral("Psygnosis")), publisher + 1);
    // Opening more headings makes the list long enough to be scrolled; the assertion on the
    // position below fails if it is not. The group comes before the attribute headings, which need
    // an open group to have a row.
    ClickRow(RowOf(QStringLiteral("\u25B8  TECHNICAL")));
    for (const char* heading : {"Format", "Chipset", "Release Year", "Developer"})
        ClickRow(RowOf(QStringLiteral("   \u25B8  ") + QLatin1StringView(heading)));

    // Opening and closing keeps the list where it was scrolled.
    Panel().SetScrollPosition(3);
    ASSERT_EQ(Panel().ScrollPosition(), 3);
    const int genre = RowOf(QStringLiteral("   \u25B8  Genre"));
    ClickRow(genre);
    EXPECT_EQ(Panel().ScrollPosition(), 3);
    // The rows of an opened heading are added below it, so the heading itself keeps its row
    // number.
    EXPECT_EQ(RowOf(QStringLiteral("   \u25BE  Genre")), genre);
    ClickRow(genre);
    EXPECT_EQ(Panel().ScrollPosition(), 3);
    const QStringList before = Captions();

    // Destroying the window, resetting the preferences and opening again on the same folder stands
    // for a second run. Equal captions mean that the same headings are open, since the triangles
    // and the rows under them are part of the comparison.
    shell.window.reset();
    Prefs::ResetForTest();
    shell.OpenShown(QSize(1200, 760));
    ASSERT_TRUE(shell.WaitUntilStarted());
    EXPECT_EQ(Captions(), before);
}

TEST_F(FilterDriven, CellsArePaintedInTheThemeAndShowTheAttributeHelp)
{
    // The spaces around the description are there to show that the hover text is trimmed.
    Start({},
        SmallCatalogue().Statement(
            QStringLiteral("UPDATE attributes SET description = '  Who sold it  ' WHERE attribute_id = 2")));
    // Reads one pixel of the panel as it is painted. A row number equal to the row count stands
    // for the area under the last row, sampled 2 pixels above the lower edge.
    const auto pixel = [this](int row, int x) {
        const QImage image = Panel().viewport()->grab().toImage();
        const int y = row < Panel().RowCount()
            ? Panel().visualItemRect(Panel().topLevelItem(row)).center().y()
            : image.height() - 2;
        return image.pixelColor(x, y);
    };
    const int inside = Panel().header()->sectionSize(0) - 3; // right of any caption
    EXPECT_EQ(pixel(Panel().RowCount(), inside), Theme::Panel()); // below the last row

    ClickRow(RowOf(QStringLiteral("\u25B8  RELEASE")));
    ClickRow(RowOf(QStringLiteral("   \u25B8  Publisher")));
    ClickRow(RowOf(QStringLiteral("   \u25B8  Developer")));
    // Row numbers are taken after the three clicks, because each opened heading pushes the rows
    // below it down.
    const int group = RowOf(QStringLiteral("\u25BE  RELEASE"));
    const int psygnosis = RowOf(QStringLiteral("Psygnosis"));
    EXPECT_EQ(pixel(group, inside), Theme::Band());
    EXPECT_EQ(pixel(psygnosis, inside), Theme::Panel());

    // The row with the gamepad focus: the band with an accent bar at the left of each cell.
    C().Pad().SetVisible(true);
    // The mark needs a visible pad, the zone of the panel and the row, which is why all three are
    // set before the pixels are read.
    C().Pad().SetZone(1);
    C().Filters().SetPadRow(psygnosis);
    EXPECT_EQ(pixel(psygnosis, 1), Theme::Accent());
    EXPECT_EQ(pixel(psygnosis, inside), Theme::Band());
    EXPECT_EQ(pixel(psygnosis, Panel().header()->sectionViewportPosition(1) + 1), Theme::Accent());
    // Moving the pad to another zone takes the mark away, although the pad row was not changed.
    C().Pad().SetZone(2);
    EXPECT_EQ(pixel(psygnosis, 1), Theme::Panel());

    // A choice no game would match with the other filters is dimmed.
    ClickRow(psygnosis, true);
    const int developer = RowOf(QStringLiteral("   \u25BE  Developer"));
    // The search starts at the Developer heading, because a company can also be listed under
    // Publisher, which stands higher up and has other counts.
    const int team17 = int(Captions().indexOf(QStringLiteral("Team17"), developer));
    const int dma = int(Captions().indexOf(QStringLiteral("DMA Design"), developer));
    // Calls the paint handler on a scratch picture and reads the pen it leaves behind. That gives
    // the exact text colour, which a pixel of a smoothed letter would not.
    const auto ink = [this](int row) {
        QImage scratch(10, 10, QImage::Format_ARGB32);
        QPainter g(&scratch);
        C().Filters().OnFilterPaintText(&Panel(), g, QRect(0, 0, 10, 10), row, 0, 0, 0);
        return g.pen().color();
    };
    // With Psygnosis ticked no shown game is by Team17, so its count is 0 and it is dimmed, while
    // DMA Design still has matches and keeps the normal colour.
    EXPECT_EQ(Count(team17), QStringLiteral("0"));
    EXPECT_EQ(ink(team17), Theme::Muted());
    EXPECT_NE(Count(dma), QStringLiteral("0"));
    EXPECT_EQ(ink(dma), Theme::Ink());

    const auto hover = [this](const QString& caption) {
        QTest::mouseMove(
            Panel().viewport(), Panel().visualItemRect(Panel().topLevelItem(RowOf(caption))).center());
        return Panel().toolTip();
    };
    EXPECT_EQ(hover(QStringLiteral("   \u25BE  Publisher")), QStringLiteral("Who sold it"));
    EXPECT_EQ(hover(QStringLiteral("Renegade")), QStringLiteral("Who sold it"));
    // The pointer comes from a row with a text, so this also shows that the old tooltip is
    // removed.
    EXPECT_EQ(hover(QStringLiteral("\u25BE  RELEASE")), QString());
}

TEST_F(FilterDriven, TickingAFilterSwitchesToOwnFiltersAndNarrowsTheGames)
{
    Start();
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("all"));
    const int all = int(C().Results().Shown().size());
    const int twoPlus = RowOf(QStringLiteral("2+"));
    ASSERT_GE(twoPlus, 0);
    // A similar-games listing is set up first, so that the check below can tell that the tick
    // ended it.
    C().Pages().List().SimilarTo = C().Cat()->Games.first();
    ClickRow(twoPlus, true);
    EXPECT_TRUE(Ticked(twoPlus));
    EXPECT_FALSE(C().Pages().List().SimilarTo);
    // The states are keyed by attribute id. A tick on "2+" is stored as a lower bound of 2, not as
    // a chosen option.
    const CatFilterStatePtr state = C().Cat()->States->value(SmallCat::Players);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->HasMin);
    EXPECT_EQ(state->MinValue, 2);
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("own"));
    EXPECT_EQ(C().Ui().PresetMenu->currentText(), QStringLiteral("Your own filters"));
    EXPECT_LT(C().Results().Shown().size(), all);
    // The heading of the group counts the active choice.
    EXPECT_EQ(Count(RowOf(QStringLiteral("\u25BE  PLAYERS"))), QStringLiteral("1 on"));

    ClickRow(twoPlus, true);
    EXPECT_FALSE(Ticked(twoPlus));
    // The state object stays in the map after the tick is taken back; its cleared flag is what
    // makes the filter inactive and brings the full list back.
    EXPECT_FALSE(C().Cat()->States->value(SmallCat::Players)->HasMin);
    EXPECT_EQ(C().Results().Shown().size(), all);

    // One lower bound per attribute: a second threshold moves it.
    const int three = RowOf(QStringLiteral("3+"));
    const int five = RowOf(QStringLiteral("5+"));
    ClickRow(three, true);
    ClickRow(five, true);
    EXPECT_FALSE(Ticked(three));
    EXPECT_TRUE(Ticked(five));
    // Ticking 3+ and then 5+ leaves the bound at 5 and takes the tick off 3+, so the heading still
    // counts one choice.
    EXPECT_EQ(C().Cat()->States->value(SmallCat::HotSeat)->MinValue, 5);
    EXPECT_EQ(Count(RowOf(QStringLiteral("\u25BE  PLAYERS"))), QStringLiteral("1 on"));
}

TEST_F(FilterDriven, WithFavouritesShownAFilterNarrowsTheFavourites)
{
    Start();
    C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(QStringLiteral("fav")));
    ASSERT_TRUE(C().Pages().List().FavOnly);
    // A limit of 10 is set by hand to show that a tick leaves it alone. Unlike "all", the "fav"
    // preset also stays selected, and the filter works within the favourites.
    C().Pages().List().ListLimit = 10;
    ClickRow(RowOf(QStringLiteral("2+")), true);
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("fav"));
    EXPECT_TRUE(C().Pages().List().FavOnly);
    EXPECT_EQ(C().Pages().List().ListLimit, 10);
    EXPECT_TRUE(C().Cat()->States->value(SmallCat::Players)->HasMin);
}

TEST_F(FilterDriven, TypingInTheSearchBoxNarrowsTheGamesAndKeepsThePreset)
{
    Start();
    C().Pages().List().SimilarTo = C().Cat()->Games.first();
    // The keys arrive one at a time as from a user, so the search runs through "l" and "le" before
    // the checks see "lem".
    QTest::keyClicks(C().Ui().SearchBox, QStringLiteral("lem"));
    EXPECT_FALSE(C().Pages().List().SimilarTo); // typing ends a similar-games listing
    EXPECT_EQ(C().Cat()->QueryWords, QStringList{QStringLiteral("lem")});
    ASSERT_FALSE(C().Results().Shown().isEmpty());
    // The list is asserted not to be empty first, since this loop would pass without checking
    // anything otherwise.
    for (const QString& name : ShownNames())
        EXPECT_TRUE(name.startsWith(QStringLiteral("Lemmings"))) << name.toStdString();
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("all"));
    // A text of spaces alone gives no query words and so does not filter.
    C().Ui().SearchBox->setText(QStringLiteral("   "));
    EXPECT_TRUE(C().Cat()->QueryWords.isEmpty());
}

TEST_F(FilterDriven, ChoosingAListAppliesItsDefinition)
{
    Start();
    // Three fixed entries and a separator come before the user's lists, so "my:0" is at index 4.
    // The number in a "my:" tag is the position in the stored lists.
    EXPECT_EQ(Presets().mid(0, 5),
        QStringList({"All games|all", "\u2605 Favorites|fav", "Local configurations|local",
            FilterBox::MenuLine() + "|sep", "Single-player|my:0"}));
    EXPECT_EQ(Presets().mid(Presets().size() - 2),
        QStringList({FilterBox::MenuLine() + "|sep", "Customize...|custom"}));
    const int all = int(C().Results().Shown().size());
    ChoosePreset(QStringLiteral("my:0"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("my:0"));
    const CatFilterStatePtr state = C().Cat()->States->value(SmallCat::Players);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->HasMax);
    EXPECT_EQ(state->MaxValue, 1);
    EXPECT_LT(C().Results().Shown().size(), all);

    ChoosePreset(QStringLiteral("my:5")); // "Hot: last 24 hours"
    EXPECT_EQ(C().Pages().List().HotMode, 1);
    EXPECT_EQ(C().Results().SortColumn(), 5);
    EXPECT_TRUE(C().Results().SortDescending());
    // Choosing a list replaces the filters of the one before: the upper bound of 1 from "my:0" is
    // gone.
    EXPECT_TRUE(C().Cat()->States->isEmpty());

    // The separator is no choice of its own, so the preset that was active stays.
    ChoosePreset(QStringLiteral("sep"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("my:5"));
    ChoosePreset(QStringLiteral("all"));
    EXPECT_EQ(C().Pages().List().HotMode, 0);
    // Going back to all games ends the hot listing but keeps the sort column that the list had
    // set.
    EXPECT_EQ(C().Results().SortColumn(), 5);
}

TEST_F(FilterDriven, ADamagedOwnListIsRefusedWithoutChangingThePage)
{
    // The state of attribute 4 is the number 5 where an object belongs. The name is readable, so
    // the list still gets its place in the menu, and the damage shows when it is chosen.
    Start(QByteArrayLiteral("my_lists=[{\"name\":\"Bad\",\"def\":{\"states\":{\"4\":5}}}]\n"));
    ASSERT_EQ(C().Filters().PresetRow(QStringLiteral("my:0")), 4);
    // A search word and a tick come first, so that the page has something a half-applied list
    // could overwrite.
    QTest::keyClicks(C().Ui().SearchBox, QStringLiteral("a"));
    const int twoPlus = RowOf(QStringLiteral("2+"));
    ClickRow(twoPlus, true);
    ChoosePreset(QStringLiteral("my:0"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("own"));
    EXPECT_TRUE(C().Cat()->States->value(SmallCat::Players)->HasMin);
    EXPECT_TRUE(Ticked(twoPlus));
    EXPECT_TRUE(C().Shell().StatusText().contains(QStringLiteral("\"Bad\"")));
}

// Adds the ticked filters as the list "Duos" in the lists editor and saves. With a limit, files
// cannot grow past it from the press of Save to the end of the save, as on a full disk.
void AddDuosInTheEditor(FilterDriven& test, std::optional<qint64> diskLimit)
{
    // Starts empty and is filled in the callback. It ends with this function, so the limit is gone
    // before the caller reads the settings file.
    std::optional<FileSizeLimitScope> fullDisk;
    // The editor opens from a delayed call and runs its own modal loop: act on it from inside that loop.
    bool edited = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // No active window, or a window of another type, gives null here. The callback then
        // returns and tries again 5 ms later, until the editor is open and its list has rows.
        auto* window = qobject_cast<ListsWindow*>(QApplication::activeModalWidget());
        auto* list = window ? window->findChild<QTreeWidget*>(QStringLiteral("PList")) : nullptr;
        if (edited || !list || list->topLevelItemCount() == 0)
            return;
        // The flag is set and the timer stopped before the presses, because a press may run the
        // event loop and would let this callback in a second time.
        edited = true;
        poll.stop();
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Players up to 1"));
        const auto press = [window](const QString& caption) {
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == caption)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        };
        window->findChild<QLineEdit*>(QStringLiteral("NameBox"))->setText(QStringLiteral("Duos"));
        press(QStringLiteral("Add them as a new list"));
        // The limit starts after the list has been added and just before Save, so it can affect
        // nothing but the saving.
        if (diskLimit)
            fullDisk.emplace(*diskLimit);
        press(QStringLiteral("Save"));
    });
    // The timer has to run before the menu entry is chosen, since it is what operates the editor
    // once that is open.
    poll.start(5);
    test.ChoosePreset(QStringLiteral("custom"));
    EXPECT_EQ(test.C().Filters().PresetTag(), QStringLiteral("own")); // put back at once
    // Waits for the edit to be done and the editor to be closed. The callback refers to local
    // variables, so the function must not return while it can still run.
    EXPECT_TRUE(test.shell.WaitFor([&] { return edited && !QApplication::activeModalWidget(); }));
}

TEST_F(FilterDriven, EditingTheListsWritesMyLists)
{
    Start();
    // The typed word is on the page while the list is made, yet the saved definition below holds
    // the filter states alone.
    QTest::keyClicks(C().Ui().SearchBox, QStringLiteral("x"));
    ClickRow(RowOf(QStringLiteral("2+")), true);
    AddDuosInTheEditor(*this, std::nullopt);

    // An ordered document keeps the keys as they were written, so the entries can be compared as
    // text.
    const nlohmann::ordered_json saved
        = nlohmann::ordered_json::parse(Prefs::Read(QStringLiteral("my_lists"), {}).toStdString());
    ASSERT_TRUE(saved.is_array());
    // Nine lists were there before, so the new one is the tenth, at index 9 with the tag "my:9".
    // Saving leaves the short form of the first list as it was, while the new one is written with
    // its empty option and value lists.
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved[0].dump(), R"({"name":"Single-player","def":{"states":{"4":{"max":1}}}})");
    EXPECT_EQ(saved[9].dump(), R"({"name":"Duos","def":{"states":{"4":{"o":[],"n":[],"v":[],"min":2}}}})");
    EXPECT_EQ(C().Filters().PresetRow(QStringLiteral("my:9")), Presets().indexOf("Duos|my:9"));
    EXPECT_EQ(C().Shell().StatusText(),
        QStringLiteral("Your lists are saved: choose them from the menu above the games."));
}

TEST_F(FilterDriven, ListsThatCouldNotBeWrittenAreNotCalledSaved)
{
    Start();
    ClickRow(RowOf(QStringLiteral("2+")), true);
    // A limit of 16 leaves no room for the lists, so the save fails while the editor itself works
    // as usual.
    AddDuosInTheEditor(*this, 16);
    // The file must not hold the new list, but the menu still offers it, and the status text has
    // to say both and name the settings file.
    EXPECT_FALSE(shell.folder.Read("UserData/pelloquin-settings.ini").contains("Duos"));
    EXPECT_EQ(C().Filters().PresetRow(QStringLiteral("my:9")), Presets().indexOf("Duos|my:9"))
        << "in the menu for this run";
    EXPECT_EQ(C().Shell().StatusText(),
        "Your lists are in the menu for now, but could not be saved: "
            + QDir::toNativeSeparators(Prefs::FileFor()));
}

} // namespace
