/*
 * Drives the list editor through its real controls, then checks what it shows and what it hands
 * back. Apart from the name-cleaning test at the end, each test passes an Opening and a script to
 * Edited, which runs the script inside the modal window and returns an Outcome. The script works
 * on a Shown, which finds controls by object name or caption and reads the rows as text.
 * Descriptions are not part of the Outcome, so they can be checked only through the rows while the
 * window is open.
 */
#include "windows/ListsWindow.h"

#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Joins the parts of a description. The spaces around the dot count, because rows are compared as
// exact text.
const QString kSep = QStringLiteral("  \u00B7  ");

// What the window is opened with.
struct Opening {
    // Parallel lists: entry i of each belongs to the same menu list, so all three must have the
    // same length.
    QStringList names, defs, sums;
    // The same three-way pairing for the ready-made lists, which "Add to the menu" copies into the
    // rows.
    QStringList readyNames, readyDefs, readySums;
    // The current filters and their description, which the "Add them" and "Use them" buttons put
    // into a list.
    QString curDef = QStringLiteral(R"({"states":{"3":{"o":[31],"n":[],"v":[]}}})");
    QString curSum = QStringLiteral("Genre Action");
};

// The window while it is shown, with its controls.
class Shown {
public:
    explicit Shown(ListsWindow& window)
        : window(window)
    {
    }

    QTreeWidget* List() const { return window.findChild<QTreeWidget*>(QStringLiteral("PList")); }
    QComboBox* Popup(const char* name) const { return window.findChild<QComboBox*>(QLatin1StringView(name)); }
    QLineEdit* NameBox() const { return window.findChild<QLineEdit*>(QStringLiteral("NameBox")); }
    // The caption must match the button's text exactly. A miss is recorded as a test failure but
    // does not stop the script by itself.
    QPushButton* Button(const char* caption) const
    {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1StringView(caption))
                return button;
        }
        ADD_FAILURE() << "no button " << caption;
        return nullptr;
    }
    // A real click rather than a call to the slot, so a disabled button stays without effect, as
    // the tests at the ends of the list rely on.
    void Press(const char* caption) const { QTest::mouseClick(Button(caption), Qt::LeftButton); }
    void Pick(int row) const
    {
        QTreeWidgetItem* item = List()->topLevelItem(row);
        // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
        // coordinates, so the click must go there and not to the tree itself.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(item).center());
    }
    // Setting the index sends a change signal only when the index differs from the present one, so
    // choosing the item already shown does nothing.
    void Choose(const char* popup, int index) const { Popup(popup)->setCurrentIndex(index); }

    // One string per row, name and description joined by a bar, such as "Two players|Players 2+".
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            rows.append(
                List()->topLevelItem(i)->text(0) + QLatin1Char('|') + List()->topLevelItem(i)->text(1));
        return rows;
    }
    // The row number of the selection, or -1 when nothing is selected, as with the "(none)" row.
    int Selected() const
    {
        const QList<QTreeWidgetItem*> items = List()->selectedItems();
        return items.isEmpty() ? -1 : List()->indexOfTopLevelItem(items.first());
    }
    // The enabled state of the per-list controls: up, down, remove, rename, use, limit, order.
    QString Enabled() const
    {
        // One mark per control in the order above: "0111111" is the first of several lists, where
        // only moving up is off, and "1011111" is the last.
        QString marks;
        // The casts give buttons and popups one common type, which the braced list needs for the
        // loop.
        for (QWidget* control :
            {static_cast<QWidget*>(Button("Move up")), static_cast<QWidget*>(Button("Move down")),
                static_cast<QWidget*>(Button("Remove")), static_cast<QWidget*>(Button("Rename")),
                static_cast<QWidget*>(Button("Use them for the chosen list")),
                static_cast<QWidget*>(Popup("LimitPop")), static_cast<QWidget*>(Popup("OrderPop"))})
            marks.append(control->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'));
        return marks;
    }

    ListsWindow& window;
};

// What is left after the window has closed; names and defs pair up by index.
struct Outcome {
    bool saved = false;
    QStringList names, defs;
};

// Opens the window and runs the script once its list is filled; the script closes it.
Outcome Edited(const Opening& opening, const std::function<void(Shown&)>& script)
{
    // Declared before the window so that it exists when the window is built and is destroyed after
    // it.
    const ProgramFolder folder; // the window takes the theme from the settings
    ListsWindow window;
    // An ASSERT inside the lambda leaves only the lambda, so this flag tells the outer function
    // whether the end was reached.
    bool ran = false;
    // Edit blocks until the window closes, so the script has to be queued beforehand; the timer
    // fires once the modal event loop runs.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<ListsWindow*>(QApplication::activeModalWidget());
        ASSERT_EQ(shown, &window);
        Shown view(window);
        // Works even for an opening without lists, because the "(none)" row counts as a row.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.List()->topLevelItemCount() > 0; }, 5000));
        script(view);
        ran = true;
        // A script that pressed Save or Cancel has already closed the window; one that stopped
        // early has not.
        if (window.isVisible())
            window.close();
    });
    // With the window as context, the timer dies with it and cannot fire into a later test.
    QTimer::singleShot(10'000, &window, &QWidget::close); // a failed script never hangs the test
    Outcome outcome;
    outcome.saved = window.Edit(nullptr, opening.names, opening.defs, opening.sums, opening.readyNames,
        opening.readyDefs, opening.readySums, opening.curDef, opening.curSum);
    EXPECT_TRUE(ran);
    // Read whether or not the window was saved; the cancel test therefore compares only the saved
    // flag for its discarded edits.
    outcome.names = window.ResultNames();
    outcome.defs = window.ResultDefs();
    return outcome;
}

// The three cover the popup cases: no limit or order, both of them, and a limit of 30 that the
// popup does not offer.
Opening ThreeLists()
{
    Opening opening;
    opening.names = {"Two players", "Hot", "Short"};
    opening.defs
        = {R"({"states":{"4":{"min":2}}})", R"({"hot":1,"limit":50,"reverse":true})", R"({"limit":30})"};
    opening.sums = {"Players 2+", "Hot: last 24 hours" + kSep + "reverse order" + kSep + "only 50",
        "All games" + kSep + "only 30"};
    opening.readyNames = {"Never played"};
    opening.readyDefs = {R"({"never":true})"};
    opening.readySums = {"Never played"};
    return opening;
}

// The "(none)" row is a placeholder: clicking it enables nothing, and saving with it shown gives
// empty results.
TEST(ListsWindow, WithoutOwnListsOnlyTheNoneRowShows)
{
    Opening opening;
    const Outcome outcome = Edited(opening, [](Shown& view) {
        EXPECT_EQ(view.window.windowTitle(), QStringLiteral("Customize the list menu"));
        EXPECT_EQ(view.window.size(), QSize(640, 522));
        EXPECT_EQ(view.Rows(), QStringList({"(none)|Only All games and Favorites in the menu"}));
        EXPECT_EQ(view.Selected(), -1);
        EXPECT_EQ(view.Enabled(), QStringLiteral("0000000"));
        view.Pick(0);
        EXPECT_EQ(view.Enabled(), QStringLiteral("0000000"));
        EXPECT_EQ(view.NameBox()->text(), QString());
        view.Press("Add to the menu"); // no ready-made lists: nothing
        EXPECT_EQ(view.Rows().size(), 1);
        view.Press("Save");
    });
    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.names.isEmpty());
    EXPECT_TRUE(outcome.defs.isEmpty());
}

TEST(ListsWindow, OpensOnTheFirstListAndFollowsTheChosenOne)
{
    Edited(ThreeLists(), [](Shown& view) {
        EXPECT_EQ(view.Selected(), 0);
        EXPECT_EQ(view.NameBox()->text(), QStringLiteral("Two players"));
        EXPECT_EQ(view.Popup("LimitPop")->currentText(), QStringLiteral("All of them"));
        EXPECT_EQ(view.Popup("OrderPop")->currentText(), QStringLiteral("Normal"));
        EXPECT_EQ(view.Enabled(), QStringLiteral("0111111"));
        view.Pick(1);
        EXPECT_EQ(view.NameBox()->text(), QStringLiteral("Hot"));
        EXPECT_EQ(view.Popup("LimitPop")->currentText(), QStringLiteral("Only 50"));
        EXPECT_EQ(view.Popup("OrderPop")->currentText(), QStringLiteral("Reversed"));
        EXPECT_EQ(view.Enabled(), QStringLiteral("1111111"));
        view.Pick(2); // a limit that is not offered shows as all of them
        EXPECT_EQ(view.Popup("LimitPop")->currentText(), QStringLiteral("All of them"));
        EXPECT_EQ(view.Enabled(), QStringLiteral("1011111"));
        EXPECT_EQ(view.window.findChild<QLabel*>(QStringLiteral("CurLabel"))->text(),
            QStringLiteral("Genre Action"));
    });
}

// Two moves turn the order into Hot, Short, Two players. Removing the last row must then leave
// definitions 1 and 2 beside their own names, which would fail if one of the parallel lists were
// not moved along.
TEST(ListsWindow, MovingAndRemovingKeepNamesDefinitionsAndDescriptionsTogether)
{
    const Opening opening = ThreeLists();
    const Outcome outcome = Edited(opening, [](Shown& view) {
        view.Press("Move up"); // the first list cannot move up
        EXPECT_EQ(view.Selected(), 0);
        view.Press("Move down");
        EXPECT_EQ(view.Selected(), 1);
        view.Press("Move down");
        EXPECT_EQ(view.Selected(), 2);
        EXPECT_EQ(view.Rows().at(2), QStringLiteral("Two players|Players 2+"));
        view.Press("Move down"); // the last cannot move down
        EXPECT_EQ(view.Selected(), 2);
        view.Press("Remove"); // removing the last selects the new last
        EXPECT_EQ(view.Selected(), 1);
        EXPECT_EQ(view.Rows(), QStringList({"Hot|" + ThreeLists().sums[1], "Short|" + ThreeLists().sums[2]}));
        view.Press("Save");
    });
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.names, QStringList({"Hot", "Short"}));
    EXPECT_EQ(outcome.defs, QStringList({opening.defs[1], opening.defs[2]}));
}

TEST(ListsWindow, RemovingTheOnlyListBringsBackTheNoneRow)
{
    Opening opening;
    opening.names = {"Only"};
    opening.defs = {"{}"};
    opening.sums = {"All games"};
    const Outcome outcome = Edited(opening, [](Shown& view) {
        // A sole list is both first and last, so both move buttons are off while the rest are on.
        EXPECT_EQ(view.Enabled(), QStringLiteral("0011111"));
        view.Press("Remove");
        EXPECT_EQ(view.Rows(), QStringList({"(none)|Only All games and Favorites in the menu"}));
        EXPECT_EQ(view.Selected(), -1);
        EXPECT_EQ(view.Enabled(), QStringLiteral("0000000"));
        view.Press("Save");
    });
    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(outcome.names.isEmpty());
}

TEST(ListsWindow, RenamingAndAddingTheCurrentFilters)
{
    const Opening opening = ThreeLists();
    const Outcome outcome = Edited(opening, [](Shown& view) {
        // The name box still shows the chosen list's name: a made-up name, counting the lists there are.
        view.NameBox()->setText(QStringLiteral("TWO PLAYERS"));
        // The box differs from the chosen name only in case, which still counts as the same name.
        // With three lists present the made-up number is 3 + 1 = 4.
        view.Press("Add them as a new list");
        EXPECT_EQ(view.Rows().at(3), QStringLiteral("My list 4|Genre Action"));
        EXPECT_EQ(view.Selected(), 3);
        EXPECT_EQ(view.NameBox()->text(), QStringLiteral("My list 4"));
        // A blank name is replaced by a made-up one. The renamed list is counted too, so four
        // lists give "My list 5".
        view.NameBox()->setText(QStringLiteral("  "));
        view.Press("Rename");
        EXPECT_EQ(view.Rows().at(3), QStringLiteral("My list 5|Genre Action"));
        // A name unlike the chosen list's is taken as typed, with the outer spaces trimmed.
        view.NameBox()->setText(QStringLiteral(" Action games "));
        view.Press("Add them as a new list");
        EXPECT_EQ(view.Rows().at(4), QStringLiteral("Action games|Genre Action"));
        view.Pick(1);
        // Replaces the definition and description of row 1 but keeps its name, Hot.
        view.Press("Use them for the chosen list");
        EXPECT_EQ(view.Rows().at(1), QStringLiteral("Hot|Genre Action"));
        EXPECT_EQ(view.Selected(), 1);
        view.Press("Add to the menu");
        // The second press adds the same list again: duplicate names are allowed and are not
        // renumbered.
        view.Press("Add to the menu");
        EXPECT_EQ(
            view.Rows().mid(5), QStringList({"Never played|Never played", "Never played|Never played"}));
        view.Press("Save");
    });
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.names,
        QStringList(
            {"Two players", "Hot", "Short", "My list 5", "Action games", "Never played", "Never played"}));
    EXPECT_EQ(outcome.defs,
        QStringList({opening.defs[0], opening.curDef, opening.defs[2], opening.curDef, opening.curDef,
            R"({"never":true})", R"({"never":true})"}));
}

TEST(ListsWindow, LimitAndOrderChangeOnlyTheirKeysAndDescriptionParts)
{
    Opening opening;
    opening.names = {"All", "Cheap", "Broken"};
    // The first definition has a key the popups do not touch, the second has a stored limit, and
    // the third cannot be parsed.
    opening.defs = {R"({"states":{},"x":[1,2]})", R"({"states":{"9":{"o":[1]}},"limit":20})", "not json"};
    opening.sums = {"All games", "Only AGA machines" + kSep + "only 5" + kSep + "only 20", "All games"};
    const Outcome outcome = Edited(opening, [&](Shown& view) {
        view.Choose("LimitPop", 3);
        view.Choose("OrderPop", 1);
        // The limit was chosen first, yet the order part comes before it: the description has a
        // fixed sequence, not that of the changes.
        EXPECT_EQ(view.Rows().at(0), "All|All games" + kSep + "reverse order" + kSep + "only 50");
        view.Pick(2);
        view.Choose("LimitPop", 1); // a definition that is no JSON stays as it is
        EXPECT_EQ(view.Rows().at(2), QStringLiteral("Broken|All games"));
        view.Pick(0);
        EXPECT_EQ(view.Popup("LimitPop")->currentText(), QStringLiteral("Only 50"));
        EXPECT_EQ(view.Popup("OrderPop")->currentText(), QStringLiteral("Reversed"));
        // Going back to the first items must take the keys out again, so that the definition ends
        // as the very text it started with.
        view.Choose("LimitPop", 0);
        view.Choose("OrderPop", 0);
        EXPECT_EQ(view.Rows().at(0), QStringLiteral("All|All games"));
        view.Pick(1);
        // Item 5 stands for 200, so the last part changes from "only 20" to "only 200" while the
        // filter part "only 5" stays.
        view.Choose("LimitPop", 5);
        // Filter parts that begin with "only " stay; only the old limit's part goes.
        EXPECT_EQ(view.Rows().at(1), "Cheap|Only AGA machines" + kSep + "only 5" + kSep + "only 200");
        view.Choose("LimitPop", 0);
        EXPECT_EQ(view.Rows().at(1), "Cheap|Only AGA machines" + kSep + "only 5");
        view.Press("Save");
    });
    EXPECT_EQ(outcome.defs,
        QStringList({R"({"states":{},"x":[1,2]})", R"({"states":{"9":{"o":[1]}}})", "not json"}));
}

TEST(ListsWindow, OrderIsWrittenAsReverseTrueOrLeftOut)
{
    const Opening opening = ThreeLists();
    const Outcome outcome = Edited(opening, [](Shown& view) {
        view.Choose("OrderPop", 1);
        EXPECT_EQ(view.Rows().at(0), "Two players|Players 2+" + kSep + "reverse order");
        view.Pick(1);
        view.Choose("OrderPop", 0);
        EXPECT_EQ(view.Rows().at(1), "Hot|Hot: last 24 hours" + kSep + "only 50");
        view.Press("Save");
    });
    // Definitions are compared as text, so key order matters: "reverse" is added after "states",
    // and removing it leaves "hot" and "limit" in their places.
    EXPECT_EQ(outcome.defs.mid(0, 2),
        QStringList({R"({"states":{"4":{"min":2}},"reverse":true})", R"({"hot":1,"limit":50})"}));
}

TEST(ListsWindow, ALimitTheMenuDoesNotOfferGoesAtTheFirstChange)
{
    // "Short" is stored with a limit of 30, shown as "All of them".
    struct Case {
        const char* popup;
        int item;
        const char* def;
        QString sum;
    } const cases[] = {
        {"OrderPop", 1, R"({"reverse":true})", "All games" + kSep + "reverse order"},
        {"LimitPop", 1, R"({"limit":10})", "All games" + kSep + "only 10"},
    };
    // Either popup drops the stored 30. Changing just the order gives {"reverse":true} with no
    // limit, matching the "All of them" that was shown.
    for (const Case& c : cases) {
        const Outcome outcome = Edited(ThreeLists(), [&c](Shown& view) {
            view.Pick(2);
            // A failure here leaves only the script, before Save; Edited then closes the window.
            ASSERT_EQ(view.Popup("LimitPop")->currentIndex(), 0);
            view.Choose(c.popup, c.item);
            EXPECT_EQ(view.Rows().at(2), "Short|" + c.sum) << c.popup;
            view.Press("Save");
        });
        EXPECT_EQ(outcome.defs.at(2), QString::fromUtf8(c.def)) << c.popup;
    }
}

TEST(ListsWindow, OnlyTypedNamesAreHeldToFortyCharacters)
{
    const QString longName = QStringLiteral("Games for two players at one computer, taking turns");
    // Guards the test's own data: the name has 51 characters, and one within the limit would prove
    // nothing below.
    ASSERT_GT(longName.size(), 40);
    Opening opening;
    opening.readyNames = {longName};
    opening.readyDefs = {R"({"states":{"5":{"min":2}}})"};
    opening.readySums = {"Hot-seat players 2+"};
    const Outcome outcome = Edited(opening, [&](Shown& view) {
        view.Press("Add to the menu");
        EXPECT_EQ(view.Rows().at(0), longName + "|Hot-seat players 2+");
        EXPECT_EQ(view.NameBox()->text(), longName);
        QTest::keyClick(view.NameBox(), Qt::Key_End);
        QTest::keyClicks(view.NameBox(), QStringLiteral("xy"));
        EXPECT_EQ(view.NameBox()->text(), longName); // nothing more can be typed
        // The box still holds the chosen list's name: the new list gets a made-up one.
        view.Press("Add them as a new list");
        EXPECT_EQ(view.Rows().at(1), QStringLiteral("My list 2|Genre Action"));

        view.NameBox()->selectAll();
        // Typing replaces the selected text, so the box starts empty and takes 40 of the 45
        // characters.
        QTest::keyClicks(view.NameBox(), QString(45, QLatin1Char('n')));
        EXPECT_EQ(view.NameBox()->text(), QString(40, QLatin1Char('n')));

        // Deleting from a long name gives no room to type it longer again.
        view.Pick(0);
        EXPECT_EQ(view.NameBox()->text(), longName);
        QTest::keyClick(view.NameBox(), Qt::Key_End);
        QTest::keyClick(view.NameBox(), Qt::Key_Backspace);
        // Backspace leaves 50 of the 51 characters, still over 40, so the typed letter is refused.
        QTest::keyClicks(view.NameBox(), QStringLiteral("z"));
        EXPECT_EQ(view.NameBox()->text(), longName.chopped(1));
        view.Press("Rename");
        view.Press("Save");
    });
    // Adding a ready-made list kept its long name whole, but Rename cleans the box text and cuts
    // it to the first 40 characters.
    EXPECT_EQ(outcome.names, QStringList({longName.left(40), QStringLiteral("My list 2")}));
}

TEST(ListsWindow, CancelAndTheCloseBoxDiscardEverything)
{
    const Opening opening = ThreeLists();
    // Builds a script that makes two changes and then leaves the window in the given way, so both
    // ways out have edits to discard.
    const auto editThen = [](const std::function<void(Shown&)>& close) {
        // Captured by copy, because the returned script runs after the argument it was given may
        // be gone.
        return [close](Shown& view) {
            view.Press("Remove");
            view.Choose("LimitPop", 2);
            close(view);
        };
    };
    const Outcome cancelled = Edited(opening, editThen([](Shown& view) { view.Press("Cancel"); }));
    EXPECT_FALSE(cancelled.saved);
    const Outcome closed = Edited(opening, editThen([](Shown& view) {
        QTest::keyClick(&view.window, Qt::Key_Escape); // no cancel button: escape does nothing
        EXPECT_TRUE(view.window.isVisible());
        view.window.close();
    }));
    EXPECT_FALSE(closed.saved);
    // Return saves without a button click; with nothing edited, the names and definitions must
    // come back unchanged.
    const Outcome saved = Edited(opening, [](Shown& view) { QTest::keyClick(&view.window, Qt::Key_Return); });
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.names, opening.names);
    EXPECT_EQ(saved.defs, opening.defs);
}

TEST(ListsWindow, NamesAreCleanedToOneLineOfFortyCharacters)
{
    // Not opened, so it holds no lists and the made-up name for blank input is "My list 1".
    ListsWindow window;
    // Line breaks become single spaces, with "\r\n" counting as one. Trimming comes before the
    // cut: 39 letters followed by " and more" are cut to 40 characters, and the space at the end
    // stays.
    struct Case {
        QString typed;
        QString name;
    } const cases[] = {
        {"Fun", "Fun"},
        {"  two\r\nlines\nhere\r ", "two lines here"},
        {" \n ", "My list 1"},
        {QString(45, QLatin1Char('x')), QString(40, QLatin1Char('x'))},
        {QString(39, QLatin1Char('y')) + QStringLiteral(" and more"),
            QString(39, QLatin1Char('y')) + QLatin1Char(' ')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window.CleanName(c.typed), c.name) << c.typed.toStdString();
}

} // namespace
