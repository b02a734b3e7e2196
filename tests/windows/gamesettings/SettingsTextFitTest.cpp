// The per-game settings window's texts fit their controls in the font in use on each of its pages,
// for one game and for every game, show whole, and the pad page's painted texts stay clear of one
// another, of the fields and the pad, and of the pointer lines. CTest runs these cases once more at
// twice the scale.

#include "SettingsWindowDriver.h"

#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/TextFitCheck.h"

#include "fsuae/GameSettingsWords.h"

#include <QDir>
#include <QLabel>
#include <QScreen>

namespace {

TEST(TextFitSettings, EveryPageForOneGameAndForEveryGame)
{
    FsuaeFolder folder;
    folder.Write("Game-Settings/Indiana Jones and the Fate of Atlantis (WHDLoad).local",
        "# mine\r\ncpu = 68020\r\nfloppy_drive_speed = 0\r\n");
    for (const QString& game :
        {QStringLiteral("Indiana Jones and the Fate of Atlantis (WHDLoad)"), QString()}) {
        SettingsDriver one;
        one.Open(game);
        QStringList pages = {QStringLiteral("Common settings"), QStringLiteral("Controller buttons")};
        if (!game.isEmpty())
            pages << QStringLiteral("Settings for playing alone")
                  << QStringLiteral("Settings for playing online");
        // The menu of settings to add always reads "Add a setting...": its items read whole in its list.
        // The file line names a game's file, which ends in "…" when the name is long.
        const auto* add = one.window.findChild<QComboBox*>(QStringLiteral("AddPop"));
        QList<const QWidget*> free{add};
        if (!game.isEmpty())
            free.append(one.window.findChild<QLabel*>(QStringLiteral("FileLabel")));
        for (const QString& page : pages) {
            one.Press(page);
            EXPECT_EQ(TextFit::NotWhole(&one.window, free), QStringList())
                << page.toStdString() << " " << game.toStdString();
            EXPECT_EQ(TextFit::CutInList(add), QStringList()) << page.toStdString();
        }
        // The line that tells where the settings went.
        one.Press(QStringLiteral("Common settings"));
        one.Press(QStringLiteral("Save"));
        EXPECT_EQ(TextFit::NotWhole(&one.window, free), QStringList()) << "saved " << game.toStdString();
        if (game.isEmpty()) {
            const QString artefacts = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
            QDir().mkpath(artefacts);
            EXPECT_TRUE(one.window.grab().save(artefacts + QStringLiteral("/custom-settings-saved.png")));
        }
    }
}

TEST(TextFitSettings, PadPageTextsStayClearOfOneAnotherTheFieldsAndTheLines)
{
    namespace GS = GameSettings;
    FsuaeFolder folder;
    SettingsDriver one;
    PadCanvas* canvas = one.OpenPad(QStringLiteral("Indiana Jones and the Fate of Atlantis (WHDLoad)"));
    ASSERT_TRUE(canvas && canvas->isVisible());
    // The pad, and each field with its label above it.
    QList<QRect> clear{QRect(250, 140, 380, 300)};
    QList<QLineF> lines;
    for (int i = 0; i < GS::kTargetCount; ++i) {
        const QPoint corner = GS::FieldCorner(i);
        clear.append(QRect(corner.x(), corner.y() - 16, GS::kFieldWidth, GS::kFieldHeight + 16));
        const GS::Target& target = GS::Targets()[i];
        lines.append(QLineF(target.left ? corner + QPoint(GS::kFieldWidth, 12) : corner + QPoint(0, 12),
            QPoint(target.px, target.py)));
    }
    const auto check = [&](const char* state) {
        QList<TextFit::Painted> rows;
        const QList<PadCanvas::TextPlace> texts = canvas->TextPlaces();
        for (const PadCanvas::TextPlace& text : texts) {
            for (const PadCanvas::TextLine& row : text.lines)
                rows.append({row.text, row.place});
            EXPECT_TRUE(canvas->rect().contains(text.place)) << state << ": " << text.text.toStdString();
            EXPECT_FALSE(text.text.isEmpty()) << state;
        }
        EXPECT_EQ(TextFit::Overlaps(rows, clear, lines), QStringList()) << state;
        return texts.size();
    };
    canvas->SetNote(
        QStringLiteral("The game's configuration could not be read: only your own buttons are shown."));
    EXPECT_EQ(check("the help and the note"), 2);
    // The field pointed at, given the action of the longest name.
    QString longest;
    for (const QString& action : GS::Actions()) {
        if (GS::Friendly(action).size() > GS::Friendly(longest).size())
            longest = action;
    }
    one.desk->choices = {longest};
    one.Click(SettingsDriver::At(SettingsDriver::T("south_button")));
    ASSERT_EQ(canvas->Hover(), SettingsDriver::T("south_button"));
    EXPECT_EQ(check("pointing at a field"), 3);
    // Every text it paints, the fields' labels and contents too, as painted: off the pad and apart.
    const QList<TextFit::Painted> painted = TextFit::TextsOf(canvas);
    ASSERT_GT(painted.size(), GS::kTargetCount);
    EXPECT_EQ(TextFit::Overlaps(painted, {clear.first()}), QStringList());
    EXPECT_EQ(TextFit::CutPaintedBy(canvas), QStringList());
    TextFit::Keep(&one.window, QStringLiteral("custom-settings-pad-page"));
}

// The two actions with the longest plain words, the longest first.
QStringList LongestActions()
{
    namespace GS = GameSettings;
    QStringList actions = GS::Actions();
    std::stable_sort(actions.begin(), actions.end(),
        [](const QString& a, const QString& b) { return GS::Friendly(a).size() > GS::Friendly(b).size(); });
    return actions.mid(0, 2);
}

// Every text the pad picture paints shows whole, the game's note too while a field is pointed at: the
// longest note, the field with the longest label given the two longest actions (its own and the
// game's), and the swap help that names that label.
TEST(TextFitSettings, PadPageTextsShowWholeWithTheNoteWhilePointing)
{
    namespace GS = GameSettings;
    const QStringList actions = LongestActions();
    FsuaeFolder folder;
    folder.Write("game.fs-uae", "joystick_port_1_primary = " + actions[1].toUtf8() + "\n");
    SettingsDriver one;
    one.Open(QStringLiteral("Quest"), "file:" + folder.File("game.fs-uae"));
    one.Press(QStringLiteral("Controller buttons"));
    QTRY_VERIFY(!one.window.Buttons().GameMaps().isEmpty());
    PadCanvas* canvas = one.Canvas();
    const QString note
        = QStringLiteral("The game's configuration doesn't change any buttons: FS-UAE's usual ones apply.");
    canvas->SetNote(note);
    int widest = 0;
    for (int i = 1; i < GS::kTargetCount; ++i) {
        if (GS::Targets()[i].label.size() > GS::Targets()[widest].label.size())
            widest = i;
    }
    const QString label = GS::Targets()[widest].label;
    const QString help = QStringLiteral(
        "Drag a button onto another to swap them. Point at a button and press a key to give it that key. "
        "Click: pick an action. Right-click: swap, copy, back to the game's.");
    // Each text as read, its lines joined again.
    const auto shown = [&] {
        QStringList texts;
        for (const PadCanvas::TextPlace& text : canvas->TextPlaces()) {
            texts.append(QString(text.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
            EXPECT_TRUE(canvas->rect().contains(text.place)) << text.text.toStdString();
        }
        return texts;
    };
    EXPECT_EQ(shown(), QStringList({help, note}));

    one.desk->choices = {actions[0]};
    one.Click(SettingsDriver::At(widest));
    ASSERT_EQ(one.window.Buttons().ActionOf(widest), actions[0]);
    ASSERT_EQ(one.window.Buttons().GameActionOf(widest), actions[1]);
    const QString now = (label + QStringLiteral(":  ") + GS::Friendly(actions[0])).simplified();
    const QString games = QStringLiteral("the game's: ") + GS::Friendly(actions[1]);
    EXPECT_EQ(shown(), QStringList({help, note, now, games}));

    one.desk->choices = {QStringLiteral("swap")};
    one.Click(SettingsDriver::At(widest), Qt::RightButton);
    ASSERT_EQ(canvas->SwapFrom(), widest);
    EXPECT_EQ(shown(),
        QStringList(
            {QStringLiteral("Click the button to swap ") + label + QStringLiteral(" with (Esc: never mind)."),
                note, now, games}));
}

// A text longer than the room beside the pad, here a game's action of many words, shows whole: the
// picture grows downwards and the window with it, its buttons under the picture; they shrink back
// once the text is gone.
TEST(TextFitSettings, PadPageGrowsForATextLongerThanItsRoom)
{
    namespace GS = GameSettings;
    QByteArray words;
    for (int i = 0; i < 80; ++i)
        words += "_word";
    FsuaeFolder folder;
    folder.Write("game.fs-uae", "joystick_port_1_primary = action" + words + "\n");
    SettingsDriver one;
    one.Open(QStringLiteral("Quest"), "file:" + folder.File("game.fs-uae"));
    one.Press(QStringLiteral("Controller buttons"));
    QTRY_VERIFY(!one.window.Buttons().GameMaps().isEmpty());
    PadCanvas* canvas = one.Canvas();
    // The window's controls stand on the window itself, or on a scrolled canvas where the screen is small.
    const QWidget* controls = canvas->parentWidget();
    const QSize usual = one.window.size();
    const QSize usualControls = controls->size();
    ASSERT_EQ(canvas->height(), GS::kCanvasHeight);

    const int south = SettingsDriver::T("south_button");
    one.Hover(SettingsDriver::At(south));
    ASSERT_EQ(canvas->Hover(), south);
    const QString now
        = GS::Targets()[south].label + QStringLiteral(":  ") + GS::Friendly(QStringLiteral("action") + words);
    QStringList shown;
    for (const PadCanvas::TextPlace& text : canvas->TextPlaces()) {
        shown.append(QString(text.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
        EXPECT_TRUE(canvas->rect().contains(text.place)) << text.text.toStdString();
    }
    EXPECT_TRUE(shown.contains(now.simplified())) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(canvas->height(), GS::kCanvasHeight);
    EXPECT_EQ(controls->height(), usualControls.height() + canvas->height() - GS::kCanvasHeight);
    const QRect room = one.window.screen()->availableGeometry();
    EXPECT_LE(one.window.height(), room.height());
    for (const QString& caption : {QStringLiteral("Save"), QStringLiteral("Close")}) {
        const QRect button = one.Button(caption)->geometry();
        EXPECT_GE(button.top(), canvas->geometry().bottom()) << caption.toStdString();
        EXPECT_TRUE(controls->rect().contains(button)) << caption.toStdString();
    }

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    EXPECT_EQ(canvas->height(), GS::kCanvasHeight);
    EXPECT_EQ(controls->size(), usualControls);
    // On a screen too small for it the window keeps the screen's room and scrolls its controls.
    if (controls == &one.window) {
        EXPECT_EQ(one.window.size(), usual);
    }
}

} // namespace
