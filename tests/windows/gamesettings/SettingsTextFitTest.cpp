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
    one.Open(QStringLiteral("Indiana Jones and the Fate of Atlantis (WHDLoad)"));
    one.Press(QStringLiteral("Controller buttons"));
    PadCanvas* canvas = one.Canvas();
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
        QList<TextFit::Painted> texts;
        for (const PadCanvas::TextPlace& text : canvas->TextPlaces()) {
            texts.append({text.text, text.place});
            EXPECT_TRUE(canvas->rect().contains(text.place)) << state << ": " << text.text.toStdString();
            EXPECT_FALSE(text.text.isEmpty()) << state;
        }
        EXPECT_EQ(TextFit::Overlaps(texts, clear, lines), QStringList()) << state;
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
    EXPECT_EQ(check("pointing at a field"), 2);
}

} // namespace
