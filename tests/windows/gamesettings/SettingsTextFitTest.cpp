// The per-game settings window's texts fit their controls in the font in use on each of its pages,
// for one game and for every game. CTest runs these cases once more at twice the scale.

#include "SettingsWindowDriver.h"

#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/TextFitCheck.h"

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
        for (const QString& page : pages) {
            one.Press(page);
            EXPECT_EQ(TextFit::CutOff(&one.window), QStringList())
                << page.toStdString() << " " << game.toStdString();
        }
    }
}

} // namespace
