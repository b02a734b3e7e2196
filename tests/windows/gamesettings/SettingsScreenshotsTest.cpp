// Pictures of the pad page and the alone page in the build's artefacts, for a person to look at; a few
// sampled pixels check the pad picture, and that its texts read on its background in every theme.

#include "SettingsWindowDriver.h"

#include "appearance/Contrast.h"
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

// The strongest contrast that a pixel of the area has with the ground: what the text drawn there
// reaches where its strokes are whole.
double StrongestContrast(const QImage& picture, const QRect& area, const QColor& ground)
{
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, Theme::Contrast(picture.pixelColor(x, y), ground));
    return strongest;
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

TEST(SettingsScreenshots, PadTextsReadOnTheBackgroundInEveryTheme)
{
    struct Case {
        const char* base;
        const char* overrides; // empty: the built-in theme
    };
    const Case cases[] = {
        {"wb2", ""}, {"magicwb", ""}, {"boing", ""}, {"ks2", ""}, {"wb13", ""}, {"midnight", ""},
        {"wb2", "Deep=000000;Accent=000000"}, // the roles before any theme is loaded
        {"wb2", "Deep=F0F0F0;Accent=FFE066"}, // a light background of the user's own
    };
    FsuaeFolder folder;
    folder.Write("game.fs-uae", "joystick_port_1_primary = action_joy_1_fire_button\n");
    const int south = SettingsDriver::T("south_button");
    const QPoint box = GameSettings::FieldCorner(south);
    for (const Case& c : cases) {
        Theme::LoadCustom(QString::fromLatin1(c.base), QString::fromLatin1(c.overrides));
        const std::string theme = std::string(c.base) + " " + c.overrides;
        SettingsDriver one;
        one.Open("Quest", "file:" + folder.File("game.fs-uae"));
        one.Press("Controller buttons");
        QTRY_VERIFY(!one.window.Buttons().GameMaps().isEmpty());
        one.Hover(SettingsDriver::At(south));
        const QImage pad = one.Canvas()->grab().toImage();
        const QColor deep = Theme::Deep();
        ASSERT_EQ(pad.pixelColor(440, 590), deep) << theme;
        // The hovered target's name and action over the picture, its label above its box, the line
        // from its box towards the picture, a label that is not hovered, and the help line.
        EXPECT_GE(StrongestContrast(pad, QRect(236, 26, 408, 16), deep), 4.5) << theme;
        EXPECT_GE(StrongestContrast(pad, QRect(box.x() - 70, box.y() - 15, 270, 12), deep), 4.5) << theme;
        EXPECT_GE(StrongestContrast(pad, QRect(box.x() - 22, box.y() + 9, 16, 6), deep), 4.5) << theme;
        const QPoint start = GameSettings::FieldCorner(SettingsDriver::T("start_button"));
        EXPECT_GE(StrongestContrast(pad, QRect(start.x() + 2, start.y() - 15, 60, 12), deep), 4.5) << theme;
        EXPECT_GE(StrongestContrast(pad, QRect(300, 458, 290, 14), deep), 4.5) << theme;
        if (c.overrides[0] == 0 && QLatin1String(c.base) == QLatin1String("wb2")) {
            EXPECT_TRUE(pad.save(Artefact("game-settings-pad-wb2.png")));
        }
    }
    Theme::Load(QStringLiteral("wb2"));
}

TEST(SettingsScreenshots, RightColumnLabelsStayInsideThePicture)
{
    FsuaeFolder folder;
    SettingsDriver one;
    one.Open("Quest");
    one.Press("Controller buttons");
    const QImage pad = one.Canvas()->grab().toImage();
    const QColor deep = Theme::Deep();
    // Nothing but the background right of the right column's boxes: no label runs past the edge.
    QStringList painted;
    for (int y = 0; y < pad.height(); ++y)
        for (int x = GameSettings::kCanvasWidth - 6; x < pad.width(); ++x)
            if (pad.pixelColor(x, y) != deep)
                painted.append(QStringLiteral("%1,%2").arg(x).arg(y));
    EXPECT_EQ(painted, QStringList());
    // Every right-hand label is painted, the long ones ending above their box's right end.
    for (int i = 0; i < GameSettings::kTargetCount; ++i) {
        if (GameSettings::Targets()[i].left)
            continue;
        const QPoint box = GameSettings::FieldCorner(i);
        int rightmost = -1;
        for (int y = box.y() - 15; y < box.y() - 2; ++y)
            for (int x = box.x(); x < pad.width(); ++x)
                if (pad.pixelColor(x, y) != deep)
                    rightmost = std::max(rightmost, x);
        EXPECT_GT(rightmost, box.x() + 40) << GameSettings::Targets()[i].label.toStdString();
        EXPECT_LE(rightmost, box.x() + GameSettings::kFieldWidth)
            << GameSettings::Targets()[i].label.toStdString();
    }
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
