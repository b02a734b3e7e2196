// The secondary windows' texts fit their controls in the font in use: every label, check box and
// pop-up menu of the custom colours, list menu and suggestion windows, for each text they show; the
// list menu's fixed captions show whole. CTest runs these cases once more at twice the scale.

#include "windows/CustomColoursWindow.h"
#include "windows/ListsWindow.h"
#include "windows/SuggestWindow.h"

#include "appearance/FitLabel.h"
#include "appearance/Theme.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the steps once the modal window that `open` shows has filled its list, then closes it.
void WhileShown(QDialog& window, const std::function<void()>& open, const std::function<void()>& steps)
{
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
        const auto* list = window.findChild<QTreeWidget*>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list && list->topLevelItemCount() > 0; }, 5'000));
        steps();
        ran = true;
        window.reject();
    });
    QTimer::singleShot(20'000, &window, &QDialog::reject);
    open();
    EXPECT_TRUE(ran);
}

const FitLabel* LabelStarting(const QWidget& window, const QString& start)
{
    for (const FitLabel* label : window.findChildren<FitLabel*>())
        if (label->text().startsWith(start))
            return label;
    return nullptr;
}

TEST(TextFit, CustomColoursWindowForEveryColourRole)
{
    ProgramFolder folder;
    Theme::Load(QStringLiteral("wb2"));
    CustomColoursWindow window(nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList cut;
    for (int role = 0; role < Theme::Roles().size(); ++role) {
        window.SelectRole(role);
        // The role's own line shows its start with the whole as its tooltip; every other text whole,
        // painted ones too, and no control over another.
        const QList<const QWidget*> free{LabelStarting(window, window.RoleText())};
        for (const QString& line :
            TextFit::EveryCut(&window) + TextFit::Shortened(&window, free) + TextFit::Covered(&window)) {
            if (!cut.contains(line))
                cut.append(line);
        }
    }
    EXPECT_EQ(cut, QStringList());
    TextFit::Keep(&window, QStringLiteral("custom-colours"));
    // The note under the base menu has the room of two lines: it shows whole.
    const FitLabel* note = LabelStarting(window, QStringLiteral("With a background picture"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Shown(), note->text());
    window.close();
    Theme::Load(QStringLiteral("wb2"));
    Prefs::ResetForTest();
}

TEST(TextFit, CutTextPaintsItsStartAndShowsTheWholeAsTooltip)
{
    ProgramFolder folder;
    CustomColoursWindow window(nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.SelectRole(2);
    const QString whole = window.RoleText();
    const FitLabel* role = LabelStarting(window, whole);
    ASSERT_TRUE(role);
    ASSERT_NE(role->Shown(), whole) << "the role's text needs to be too wide for this check";
    EXPECT_TRUE(role->Shown().endsWith(QChar(0x2026)));
    EXPECT_TRUE(whole.startsWith(role->Shown().chopped(1)));
    EXPECT_EQ(role->Tip(), whole);
    window.close();
    Prefs::ResetForTest();
}

TEST(TextFit, ListsWindow)
{
    ProgramFolder folder;
    ListsWindow window;
    WhileShown(
        window,
        [&] {
            window.Edit(nullptr, {QStringLiteral("Two players")}, {QStringLiteral(R"({"limit":50})")},
                {QStringLiteral("Players 2+  \u00B7  only 50")}, {QStringLiteral("Never played")},
                {QStringLiteral(R"({"never":true})")}, {QStringLiteral("Never played")},
                QStringLiteral(R"({"hot":1})"),
                QStringLiteral(
                    "Genre Action  \u00B7  Players 2+  \u00B7  Year 1990 to 1993  \u00B7  Hot: last 24 "
                    "hours"));
        },
        [&] {
            EXPECT_EQ(TextFit::NotWhole(&window), QStringList());
            const QString artefacts = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
            QDir().mkpath(artefacts);
            EXPECT_TRUE(window.grab().save(artefacts + QStringLiteral("/lists-editor.png")));
        });
}

TEST(TextFit, SuggestWindow)
{
    ProgramFolder folder;
    Catalog cat;
    cat.GroupIDs = {1};
    cat.GroupLabel.insert(1, QStringLiteral("Release"));
    auto genre = CatAttributePtr::create();
    genre->ID = 4;
    genre->Label = QStringLiteral("Genre");
    genre->ValueType = QStringLiteral("option");
    genre->Widget = QStringLiteral("checkbox");
    genre->GroupID = 1;
    genre->Description = QStringLiteral("What kind of game it is: what the player mostly does");
    auto option = CatOptionPtr::create();
    option->ID = 41;
    option->Label = QStringLiteral("Action");
    genre->Options.append(option);
    cat.AttrList = {genre};
    auto game = CatGamePtr::create();
    game->Name = QStringLiteral("Indiana Jones and the Fate of Atlantis (WHDLoad)");
    game->Folder = QStringLiteral("single-player/");
    game->FileName = QStringLiteral("Atlantis.fs-uae");
    SuggestWindow window;
    WhileShown(
        window, [&] { window.Edit(nullptr, cat, game, QStringLiteral("ticket")); },
        [&] {
            EXPECT_EQ(TextFit::CutOff(&window), QStringList());
            // Send with nothing changed: the counter line tells what to do, whole, and nothing is sent.
            for (QPushButton* button : window.findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Send"))
                    QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(TextFit::CutOff(&window), QStringList());
            const FitLabel* counter = LabelStarting(window, QStringLiteral("Nothing changed yet"));
            ASSERT_TRUE(counter);
            EXPECT_EQ(counter->Shown(), counter->text());
        });
}

TEST(TextFit, SuggestWindowShowsEveryTextWhole)
{
    ProgramFolder folder;
    Catalog cat;
    auto game = CatGamePtr::create();
    game->Name = QStringLiteral("Indiana Jones and the Fate of Atlantis (WHDLoad)");
    game->Folder = QStringLiteral("single-player/");
    game->FileName = QStringLiteral("Atlantis.fs-uae");
    SuggestWindow window;
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The game's name is the window's one text of any length.
        const QList<const QWidget*> free{LabelStarting(window, game->Name)};
        EXPECT_EQ(
            TextFit::EveryCut(&window, free) + TextFit::Shortened(&window, free) + TextFit::Covered(&window),
            QStringList());
        TextFit::Keep(&window, QStringLiteral("suggest-changes"));
        ran = true;
        window.reject();
    });
    QTimer::singleShot(20'000, &window, &QDialog::reject);
    window.Edit(nullptr, cat, game, QStringLiteral("ticket"));
    EXPECT_TRUE(ran);
}

} // namespace
