// Pictures of the pad page and the alone page in the build's artefacts, for a person to look at; a few
// sampled pixels check the pad picture.

#include "SettingsWindowDriver.h"

#include "appearance/Theme.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QImage>

namespace {

QString Artefact(const QString& name)
{
    const QString artefacts = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(artefacts);
    return artefacts + QLatin1Char('/') + name;
}

TEST(SettingsScreenshots, PadPageShowsHoverAndChangedMarks)
{
    FsuaeFolder folder;
    folder.Write("game.fs-uae", "joystick_port_1_primary = action_joy_1_fire_button\n");
    SettingsDriver one;
    one.Open("Quest", "file:" + folder.File("game.fs-uae"));
    one.Press("Controller buttons");
    QTRY_VERIFY(!one.window.Buttons().GameMaps().isEmpty());
    const int north = SettingsDriver::T("north_button"), west = SettingsDriver::T("west_button");
    one.Hover(SettingsDriver::At(west));
    QTest::keyClick(one.Canvas(), Qt::Key_W);
    one.Hover(SettingsDriver::At(north));

    const QImage pad = one.Canvas()->grab().toImage();
    EXPECT_TRUE(pad.save(Artefact("game-settings-pad.png")));
    EXPECT_EQ(pad.size(), QSize(880, 600));
    // The background, a plain box, the hovered box, the changed dot and the picture's red button.
    const QPoint northBox = GameSettings::FieldCorner(north), westBox = GameSettings::FieldCorner(west);
    const QPoint plain = GameSettings::FieldCorner(SettingsDriver::T("dpad_up"));
    EXPECT_EQ(pad.pixelColor(440, 590), Theme::Deep());
    EXPECT_EQ(pad.pixelColor(plain + QPoint(150, 20)), QColor(235, 235, 240));
    EXPECT_EQ(pad.pixelColor(northBox + QPoint(150, 20)), QColor(Qt::white));
    EXPECT_EQ(pad.pixelColor(westBox + QPoint(193, 6)), Theme::Accent());
    EXPECT_NE(pad.pixelColor(northBox + QPoint(193, 6)), Theme::Accent()) << "no own action, no mark";
    EXPECT_EQ(pad.pixelColor(550, 285), QColor(0xD8, 0x42, 0x3F));
}

TEST(SettingsScreenshots, AlonePage)
{
    FsuaeFolder folder;
    folder.Write("Game-Settings/Quest.local", "# mine\r\ncpu = 68020\r\nfloppy_drive_speed = 0\r\n");
    SettingsDriver one;
    one.Open("Quest");
    one.Press("Settings for playing alone");
    ASSERT_EQ(one.Rows().size(), 2);
    const QImage alone = one.window.grab().toImage();
    EXPECT_TRUE(alone.save(Artefact("game-settings-alone.png")));
    EXPECT_EQ(alone.size(), QSize(900, 716));
}

} // namespace
