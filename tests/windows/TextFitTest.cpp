// The secondary windows' texts fit their controls in the font in use: every label, check box and
// pop-up menu of the custom colours, list menu and suggestion windows, for each text they show; the
// fixed captions of the list menu, the custom colours window and the suggestion window's introduction
// show whole, and the pad page's labels keep clear of the pad. CTest runs these cases once more at twice the
// scale.

#include "gamesettings/SettingsWindowDriver.h"
#include "windows/CustomColoursWindow.h"
#include "windows/ListsWindow.h"
#include "windows/SuggestWindow.h"

#include "appearance/FitLabel.h"
#include "appearance/Theme.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"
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
    // Its fixed texts read whole; only the chosen part's name may end in "…".
    window.SelectRole(0);
    const FitLabel* role = LabelStarting(window, window.RoleText());
    ASSERT_TRUE(role);
    EXPECT_EQ(TextFit::Shortened(&window, {role}), QStringList());
    // So do the palette's titles, each within the palette's width.
    for (const CustomColoursWindow::PaintedTitle& title : window.PaletteTitles()) {
        EXPECT_GE(title.place.left(), 0) << title.text.toStdString();
        EXPECT_LE(title.place.left() + title.place.width(), 336) << title.text.toStdString();
        EXPECT_GE(title.font.pointSizeF(), 7.0) << title.text.toStdString();
    }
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

// Each field's label above its box on the pad page keeps clear of the pad, at a size not much smaller
// than the others.
TEST(TextFit, PadLabelsStayClearOfThePad)
{
    namespace GS = GameSettings;
    FsuaeFolder folder;
    SettingsDriver one;
    PadCanvas* canvas = one.OpenPad(QStringLiteral("Indiana Jones and the Fate of Atlantis (WHDLoad)"));
    ASSERT_TRUE(canvas && canvas->isVisible());
    // The pad's shoulder buttons, body and grips.
    const QList<QRect> pad{QRect(300, 140, 60, 18), QRect(520, 140, 60, 18), QRect(290, 164, 80, 16),
        QRect(510, 164, 80, 16), QRect(260, 176, 360, 170), QRect(250, 250, 170, 190),
        QRect(460, 250, 170, 190)};
    QList<TextFit::Painted> labels;
    for (int i = 0; i < GS::kTargetCount; ++i) {
        const PadCanvas::TextPlace label = canvas->LabelPlace(i);
        EXPECT_EQ(label.text, GS::Targets()[i].label);
        EXPECT_TRUE(canvas->rect().contains(label.place)) << label.text.toStdString();
        EXPECT_GE(label.points, 9) << label.text.toStdString();
        labels.append({label.text, label.place});
    }
    EXPECT_EQ(TextFit::Overlaps(labels, pad), QStringList());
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
            // The introduction ends in what happens to a suggestion: it reads whole.
            const FitLabel* intro = LabelStarting(window, QStringLiteral("Pick a field"));
            ASSERT_TRUE(intro);
            EXPECT_EQ(intro->Shown(), intro->text());
            EXPECT_GE(intro->font().pointSizeF(), 8.5);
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
