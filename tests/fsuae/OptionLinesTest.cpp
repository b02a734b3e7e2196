/*
 * Compares the option lines that FSUAE::UserSettingLines builds from the stored preferences with a
 * list spelled out here, including their order. The cases store their preferences, edit a copy of
 * the default block at the place where the setting shows, and compare the whole list, so a setting
 * that disturbs a line other than its own fails too. The preferences are static state shared by
 * the cases, so Store empties them before it writes. The Desktop folder is state as well: while no
 * other screenshot folder is set, it decides whether the last line of the block exists. The choice
 * of that folder and the helper for empty values are also checked directly.
 */
#include "fsuae/OptionLines.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"

#include <QDir>

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

class OptionLines : public testing::Test {
protected:
    // Defaults ends with a line naming the Desktop folder, and that line is only expected while
    // the folder exists, so it has to be there before a test body starts.
    OptionLines() { folder.MakeDesktop(); }

    static void Store(const Settings& settings)
    {
        // The cases of one loop run against the same preferences; without this, a "monitor" stored
        // by one case would still be set in the next.
        Prefs::Clear();
        for (const auto& [key, value] : settings)
            Prefs::Write(QString::fromUtf8(key), QString::fromUtf8(value));
    }

    // The block expected when nothing is stored. The netplay password sits between mouse_speed and
    // window_resizable and belongs to the online form only. The screenshot folder has to stay
    // last, because DefaultBlock cuts off the final entry to get the block without it.
    QStringList Defaults(bool online) const
    {
        QStringList lines{"", "# --- Pelloquin Meridian options ---", "fullscreen=0", "keep_aspect=1",
            "stretch=0", "zoom=auto", "scale=1", "line_doubling=1", "low_resolution=0", "shader=", "bezel=0",
            "volume=20", "stereo_separation=70", "mouse_speed=100"};
        if (online)
            lines.append("netplay_password=tulip");
        lines += QStringList{"window_resizable=1", "save_state_compression=1", "notification_duration=10000",
            "screenshots_output_mask=2", "screenshots_output_dir=" + folder.Desktop()};
        return lines;
    }

    FsuaeFolder folder;
};

TEST_F(OptionLines, DefaultBlock)
{
    EXPECT_EQ(FSUAE::UserSettingLines(true), Defaults(true));
    EXPECT_EQ(FSUAE::UserSettingLines(false), Defaults(false));
    // With no Desktop and no folder set, the screenshot line is left out altogether and not
    // written with an empty value; the rest of the block stays as it was.
    QDir(folder.Desktop()).removeRecursively();
    EXPECT_EQ(FSUAE::UserSettingLines(false), Defaults(false).mid(0, Defaults(false).size() - 1));
}

TEST_F(OptionLines, EachSettingChangesItsOwnLines)
{
    struct Case {
        Settings settings;
        const char* line; // a line of the default block
        const char* replacement; // the lines in its place, "\n" between them; "" drops it
    };
    // Empty values are treated differently per setting: zoom and stereo_separation fall back to
    // their defaults, volume is written empty, and notification_duration and screenshots_mask lose
    // their line. Switches are on only for "1": "true" leaves fullscreen=0, which also keeps the
    // monitor line out, and "yes" turns keep_aspect off. A theme forces bezel=0 even when bezel is
    // "1". The password is trimmed, and a blank one gives the default, while mouse_speed keeps its
    // leading space.
    const Case cases[] = {
        {{{"fullscreen", "1"}, {"monitor", ""}}, "fullscreen=0", "fullscreen=1\nfullscreen_mode=fullscreen"},
        {{{"fullscreen", "1"}, {"fullscreen_mode", "window"}, {"monitor", "right"}}, "fullscreen=0",
            "fullscreen=1\nfullscreen_mode=window\nmonitor=right"},
        {{{"fullscreen", "true"}, {"monitor", "right"}}, "fullscreen=0", "fullscreen=0"},
        {{{"keep_aspect", "0"}}, "keep_aspect=1\nstretch=0", "keep_aspect=0\nstretch=1"},
        {{{"keep_aspect", "yes"}}, "keep_aspect=1\nstretch=0", "keep_aspect=0\nstretch=1"},
        {{{"video_sync", "1"}, {"scanlines", "1"}}, "stretch=0",
            "stretch=0\nvideo_sync=1\nscanlines=1\nrtg_scanlines=1"},
        {{{"zoom", ""}}, "zoom=auto", "zoom=auto"},
        {{{"zoom", "640x400"}}, "zoom=auto", "zoom=640x400"},
        {{{"scale", "2"}}, "scale=1", "scale=2"},
        {{{"line_doubling", "0"}}, "line_doubling=1", "line_doubling=0"},
        {{{"low_resolution", "1"}, {"texture_filter", "linear"}}, "low_resolution=0",
            "low_resolution=1\ntexture_filter=linear"},
        {{{"shader", "crt"}}, "shader=", "shader=crt"},
        {{{"theme", "Wood"}, {"bezel", "1"}}, "bezel=0", "theme=Wood\nbezel=0"},
        {{{"bezel", "1"}}, "bezel=0", "bezel=1"},
        {{{"volume", ""}}, "volume=20", "volume="},
        {{{"volume", "55"}}, "volume=20", "volume=55"},
        {{{"stereo_separation", ""}}, "stereo_separation=70", "stereo_separation=70"},
        {{{"stereo_separation", "100"}, {"audio_frequency", "48000"}, {"audio_buffer", "4096"}},
            "stereo_separation=70",
            "stereo_separation=100\naudio_frequency=48000\naudio_buffer_target_size=4096"},
        {{{"mouse_speed", " 50"}}, "mouse_speed=100", "mouse_speed= 50"},
        {{{"password", "  secret word  "}}, "netplay_password=tulip", "netplay_password=secret word"},
        {{{"password", "   "}}, "netplay_password=tulip", "netplay_password=tulip"},
        {{{"window_resizable", "0"}}, "window_resizable=1", "window_resizable=0"},
        {{{"save_state_compression", "0"}}, "save_state_compression=1", "save_state_compression=0"},
        {{{"notification_duration", ""}}, "notification_duration=10000", ""},
        {{{"notification_duration", "3000"}}, "notification_duration=10000", "notification_duration=3000"},
        {{{"screenshots_mask", ""}}, "screenshots_output_mask=2", ""},
        {{{"screenshots_mask", "7"}}, "screenshots_output_mask=2", "screenshots_output_mask=7"},
    };
    for (const Case& c : cases) {
        Store(c.settings);
        QStringList expected = Defaults(true);
        const QStringList replaced = QString::fromUtf8(c.line).split('\n');
        // Only the first of the replaced lines is searched for; the rest must follow it directly.
        // For keep_aspect that is index 3, so entries 3 and 4 are removed and the new pair goes in
        // at 3 and 4.
        const qsizetype at = expected.indexOf(replaced.first());
        ASSERT_GE(at, 0) << c.line;
        ASSERT_EQ(expected.mid(at, replaced.size()), replaced) << c.line;
        expected.remove(at, replaced.size());
        const QString replacement = QString::fromUtf8(c.replacement);
        // Splitting an empty string gives one empty entry, so without this test a dropped line
        // would be expected as a blank one.
        if (!replacement.isEmpty()) {
            const QStringList lines = replacement.split('\n');
            for (qsizetype i = 0; i < lines.size(); ++i)
                expected.insert(at + i, lines[i]);
        }
        EXPECT_EQ(FSUAE::UserSettingLines(true), expected)
            << c.settings.front().first << " -> " << c.replacement;
    }
}

TEST_F(OptionLines, WindowSize)
{
    struct Case {
        const char* size;
        const char* customWidth; // nullptr: absent
        const char* customHeight;
        const char* expected; // the two lines, "" for none
    };
    // Both limits are inclusive: 320 to 7680 wide and 200 to 4320 high, and one side out of range
    // drops both lines. Fractions are cut off, so 1024.9 gives 1024. "custom" in any letter case
    // takes the two custom values, with 640 and 480 for absent ones; a custom width of 300 is
    // still too small and gives no lines.
    const Case cases[] = {
        {"1280 X 720", nullptr, nullptr, "window_width=1280\nwindow_height=720"},
        {"800*600", nullptr, nullptr, "window_width=800\nwindow_height=600"},
        {"7680x4320", nullptr, nullptr, "window_width=7680\nwindow_height=4320"},
        {"320x200", nullptr, nullptr, "window_width=320\nwindow_height=200"},
        {"1024.9x768.5", nullptr, nullptr, "window_width=1024\nwindow_height=768"},
        {"7681x4320", nullptr, nullptr, ""},
        {"319x240", nullptr, nullptr, ""},
        {"640x199", nullptr, nullptr, ""},
        {"1024x768x2", nullptr, nullptr, ""},
        {"", nullptr, nullptr, ""},
        {"big", nullptr, nullptr, ""},
        {"Custom", "300", nullptr, ""},
        {"CUSTOM", nullptr, nullptr, "window_width=640\nwindow_height=480"},
        {"custom", "1000", "700", "window_width=1000\nwindow_height=700"},
    };
    for (const Case& c : cases) {
        Settings settings{{"window_size", c.size}};
        // A null pointer leaves the preference unwritten, which is not the same as storing an
        // empty text.
        if (c.customWidth)
            settings.emplace_back("window_custom_w", c.customWidth);
        if (c.customHeight)
            settings.emplace_back("window_custom_h", c.customHeight);
        Store(settings);
        QStringList expected = Defaults(false);
        // The two lines go in as a single entry with a line break inside, so the lists themselves
        // would differ; the comparison below joins both sides first.
        if (*c.expected)
            expected.insert(expected.indexOf("window_resizable=1"), QString::fromUtf8(c.expected));
        EXPECT_EQ(FSUAE::UserSettingLines(false).join('\n'), expected.join('\n')) << c.size;
    }
}

TEST_F(OptionLines, ScreenshotFolder)
{
    folder.Write("shots/readme.txt", "x");
    struct Case {
        QString setting;
        bool desktop;
        QString expected;
    };
    // A set folder that exists wins with or without a Desktop. A missing path, or one that is a
    // file, falls back to the Desktop, and to an empty string when that is gone too. The path with
    // a null character gives an empty string even though the Desktop exists.
    const Case cases[] = {
        {QString(), true, folder.Desktop()},
        {folder.File("shots"), true, folder.File("shots")},
        {folder.File("shots"), false, folder.File("shots")},
        {folder.File("missing"), true, folder.Desktop()},
        {folder.File("shots/readme.txt"), true, folder.Desktop()},
        {folder.File("missing"), false, QString()},
        {QString(), false, QString()},
        {QStringLiteral("bad\0path"), true, QString()},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since an earlier one may have removed the folder.
        if (c.desktop)
            folder.MakeDesktop();
        else
            QDir(folder.Desktop()).removeRecursively();
        Prefs::Write("screenshots_dir", c.setting);
        EXPECT_EQ(FSUAE::ScreenshotFolder(), c.expected)
            << c.setting.toStdString() << " desktop " << c.desktop;
    }
}

TEST(OptionLineHelpers, NotEmpty)
{
    // Only a text of length zero is replaced; a single space counts as a value.
    EXPECT_EQ(FSUAE::NotEmpty("", "auto"), "auto");
    EXPECT_EQ(FSUAE::NotEmpty(" ", "auto"), " ");
    EXPECT_EQ(FSUAE::NotEmpty("2", "1"), "2");
}

} // namespace
