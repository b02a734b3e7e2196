// The suggestion window driven as a user would: pick fields, tick, type, send to the stand-in and see
// what it received; a refused send keeps the window and its changes.

#include "windows/SuggestWindow.h"

#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

// Opens the real suggestion window on a small catalogue and one game, works its controls, and
// compares what the StandIn server received. The fixture prepares catalogue, game and server; Run
// opens the window and carries out a test's steps while Edit is still waiting for it to close. The
// helpers find controls by caption or position, and Received unpacks the request afterwards. A
// server rule has to be set before Run, because the sending happens inside it.
CatAttributePtr Attribute(qint64 id, const char* label, const char* type, qint64 group)
{
    auto attribute = CatAttributePtr::create();
    attribute->ID = id;
    attribute->Label = QString::fromLatin1(label);
    attribute->ValueType = QString::fromLatin1(type);
    attribute->Widget = QStringLiteral("checkbox");
    attribute->GroupID = group;
    attribute->Description = QStringLiteral("About ") + attribute->Label;
    return attribute;
}

// Each test gets a new fixture, so requests, rules and changes to the game do not carry over.
class SuggestWindowTest : public testing::Test {
protected:
    SuggestWindowTest()
    {
        standIn.PointProgramAtIt();
        cat.GroupIDs = {1};
        cat.GroupLabel.insert(1, QStringLiteral("Release"));
        CatAttributePtr genre = Attribute(4, "Genre", "option", 1);
        // Row 1 is option 42, the one the game has, so it starts ticked.
        for (qint64 id : {41, 42, 43}) {
            auto option = CatOptionPtr::create();
            option->ID = id;
            option->Label = QStringLiteral("Kind %1").arg(id);
            genre->Options.append(option);
        }
        CatAttributePtr hidden = Attribute(9, "Hidden", "option", 1);
        hidden->Widget = QStringLiteral("none");
        // Notes comes first here but has no group in the catalogue, so the menu lists it last and
        // without a "Release:" prefix; the "none" widget keeps Hidden out.
        cat.AttrList = {Attribute(2, "Notes", "text", -1), genre, Attribute(1, "Year", "int", 1), hidden};
        game->Name = QStringLiteral("Skyrace (WHD)");
        game->Folder = QStringLiteral("single-player/");
        game->FileName = QStringLiteral("Skyrace.fs-uae");
        game->Entry(1).Ints.append(1990);
        game->Entry(4).Opts.append(42);
    }

    // Opens the window, runs the steps inside its modal loop, and gives what Edit returned.
    bool Run(const std::function<void(SuggestWindow&)>& steps)
    {
        SuggestWindow window;
        // Set before Edit, which returns only when the window closes; the timer fires inside
        // Edit's own event loop.
        QTimer::singleShot(20, &window, [&] {
            // The window fills its list a moment after it opens.
            const auto* list = window.findChild<QTreeWidget*>();
            // qWaitFor keeps handling events, so the window can fill its list meanwhile. A timeout
            // is noted but does not return, so the window still gets closed below.
            EXPECT_TRUE(QTest::qWaitFor([list] { return list && list->topLevelItemCount() > 0; }, 5'000));
            steps(window);
            // A successful send has closed the window already; otherwise this ends Edit, which
            // would wait on. A failed ASSERT in the steps leaves only the steps, so this still
            // runs.
            if (window.isVisible())
                window.reject();
        });
        return window.Edit(nullptr, cat, game, QStringLiteral("ticket-1"));
    }

    static QStringList Menu(SuggestWindow& window)
    {
        QStringList rows;
        auto* menu = window.findChild<QComboBox*>();
        for (int i = 0; i < menu->count(); ++i)
            rows.append(menu->itemText(i));
        return rows;
    }

    // Finds the counter line by its top left corner, as its text keeps changing; if the layout
    // moves it, the result is an empty string.
    static QString Counter(SuggestWindow& window)
    {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->geometry().topLeft() == QPoint(20, 488))
                return label->text();
        }
        return {};
    }

    static QPushButton* ButtonOf(SuggestWindow& window, const char* caption)
    {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String(caption))
                return button;
        }
        return nullptr;
    }

    // The tops in use are 130 for the chosen field's value, 392 for the keys and 448 for the note.
    // A box that has moved gives null.
    static QLineEdit* BoxAt(SuggestWindow& window, int top)
    {
        for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
            if (box->y() == top)
                return box;
        }
        return nullptr;
    }

    // Flips the row, so a second call undoes the first. Setting the state makes the list emit
    // itemChanged, which is how the change reaches the window without a click.
    static void Tick(QTreeWidget& list, int row)
    {
        QTreeWidgetItem* item = list.topLevelItem(row);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    // Gives the first suggestion received, refused ones included, or null JSON if there was none.
    // The header check expects the ticket that Run hands to Edit.
    nlohmann::json Received() const
    {
        for (const StandInRequest& request : standIn.Requests()) {
            if (request.path == QLatin1String("/api/suggest.php")) {
                const QByteArray json = QByteArray::fromBase64(
                    request.Param(QStringLiteral("p")).toLatin1(), QByteArray::Base64UrlEncoding);
                EXPECT_EQ(request.Header("Authorization"), QByteArray("Pelloquin-Ticket ticket-1"));
                return nlohmann::json::parse(json.toStdString());
            }
        }
        return {};
    }

    ProgramFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    Catalog cat;
    CatGamePtr game = CatGamePtr::create();
};

TEST_F(SuggestWindowTest, FieldsChangesAndTheRequest)
{
    const bool sent = Run([&](SuggestWindow& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Suggest changes"));
        EXPECT_EQ(Menu(window), QStringList({"Release:  Genre", "Release:  Year", "Notes"}));
        auto* list = window.findChild<QTreeWidget*>();
        ASSERT_TRUE(list);
        EXPECT_EQ(Counter(window), QStringLiteral("3 choices for Genre."));
        EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);

        Tick(*list, 0);
        Tick(*list, 2);
        // Two rows ticked, 41 and 43, are still one changed field.
        EXPECT_EQ(Counter(window), QStringLiteral("1 field changed."));
        Tick(*list, 2);
        Tick(*list, 0);
        EXPECT_EQ(Counter(window), QStringLiteral("Nothing changed yet."));
        Tick(*list, 1); // the game's option unticked

        auto* menu = window.findChild<QComboBox*>();
        menu->setCurrentIndex(1);
        // The same box serves numbers and texts, so this pointer stays good after the menu moves
        // on to Notes.
        QLineEdit* number = BoxAt(window, 130);
        ASSERT_TRUE(number && number->isVisible());
        EXPECT_EQ(number->text(), QStringLiteral("1990"));
        number->setText(QStringLiteral("1991.7"));
        EXPECT_EQ(Counter(window), QStringLiteral("2 fields changed."));

        menu->setCurrentIndex(2);
        EXPECT_EQ(number->width(), 496);
        number->setText(QStringLiteral("  Big box  "));
        menu->setCurrentIndex(0); // coming back shows the ticks kept
        EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
        // The keys go into the note and are no field, so the counter stays at 3.
        BoxAt(window, 392)->setText(QStringLiteral("Space = fire"));
        EXPECT_EQ(Counter(window), QStringLiteral("3 fields changed."));
        // Run closes a window that is still open right after the steps, so the send must be
        // finished when the click returns.
        QTest::mouseClick(ButtonOf(window, "Send"), Qt::LeftButton);
    });
    EXPECT_TRUE(sent);
    // Compared as parsed JSON: spacing and key order do not matter, but the order of the changes
    // does. 1991.7 arrives as 1991, and Genre, with its only tick removed, as an empty list.
    const nlohmann::json expected = nlohmann::json::parse(
        R"j({"file":"single-player/Skyrace.fs-uae","name":"Skyrace (WHD)","note":"Keyboard keys: Space = fire",
            "app":"1.0.2 build 339","changes":[{"attr":1,"values":[1991]},{"attr":4,"values":[]},
            {"attr":2,"text":"Big box"}]
})j");
    EXPECT_EQ(Received(), expected);
}

TEST_F(SuggestWindowTest, NothingToSendAndARefusal)
{
    StandInRule refuse;
    refuse.status = 403;
    refuse.body = QByteArray(R"j({"error":"Your ticket has run out."})j");
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/suggest.php"), refuse));
    const bool sent = Run([&](SuggestWindow& window) {
        // With no change and no note, Send only rewrites the counter line.
        QTest::mouseClick(ButtonOf(window, "Send"), Qt::LeftButton);
        EXPECT_EQ(Counter(window),
            QStringLiteral("Nothing changed yet: tick what is right, or write the keys or a note."));
        EXPECT_TRUE(standIn.Requests().isEmpty());
        BoxAt(window, 448)->setText(QStringLiteral("two discs"));
        EXPECT_EQ(Counter(window), QStringLiteral("No field changed: only your keys / note are sent."));
        QTest::mouseClick(ButtonOf(window, "Send"), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible()); // refused: the window and its texts stay
        EXPECT_EQ(BoxAt(window, 448)->text(), QStringLiteral("two discs"));
    });
    EXPECT_FALSE(sent);
    // The server keeps the request it refused. With the keys box empty, the note goes without the
    // "Keyboard keys:" prefix.
    EXPECT_EQ(Received().value("note", ""), "two discs");
}

} // namespace
