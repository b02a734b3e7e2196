/*
 * Checks the conversions that bring older stored settings up to date. A test writes old values,
 * runs the conversions and reads the results back; what went through the save callback is noted in
 * a list of its own. Marks in the settings record the conversions as done, so a second run leaves
 * the same old values alone. The repair of the name tag is a separate call with its own callback.
 */
#include "options/OptionLoading.h"

#include "core/Prefs.h"
#include "options/OptionRegistry.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class Loading : public testing::Test {
protected:
    // The registered defaults matter: a stored but empty zoom is filled with "auto" from here. The
    // objects merely stand for the controls.
    Loading()
    {
        registry.Add(&zoom, "zoom", "auto", Options::OptionKind::Popup);
        registry.Add(&scale, "scale", "1", Options::OptionKind::Popup);
        registry.Add(&separation, "stereo_separation", "70", Options::OptionKind::Popup);
        registry.Add(&mode, "fullscreen_mode", "fullscreen", Options::OptionKind::Popup);
    }

    // Runs the conversions, noting what went through the save.
    void Migrate()
    {
        // The theme names decide which stored themes move to the appearance setting: "midnight" is
        // among them, "crt-frame" is not.
        Options::Migrate({&registry, {"wb2", "magicwb", "-", "midnight", "custom"}},
            [this](const QString& key, const QString& value) {
                // Notes the change and also writes it, so that later reads see it. The marks do
                // not pass through here and so never show up in the list.
                saved.append(key + '=' + value);
                Prefs::Write(key, value);
            });
    }
    // The fallback text tells a key that is absent from one stored as empty.
    static QString Read(const QString& key) { return Prefs::Read(key, "<unset>"); }

    ProgramFolder folder;
    // Declared before the registry, so the registry is destroyed first while its controls still
    // exist.
    QObject zoom, scale, separation, mode;
    Options::OptionRegistry registry;
    QStringList saved;
};

TEST_F(Loading, AFreshSettingsFileSetsEveryMarkAndTheLanguage)
{
    Migrate();
    for (const char* flag :
        {"options_v258", "options_v332", "options_v149", "options_v148", "options_v59", "options_v56"})
        EXPECT_EQ(Read(flag), "1") << flag;
    // With nothing stored, the language is the only value sent to the save.
    EXPECT_EQ(saved, QStringList{"language=en"});
    EXPECT_EQ(Read("pad_mode"), "<unset>") << "left to the default";
}

TEST_F(Loading, PadModeComesFromTheOlderKeys)
{
    const struct {
        // The first key wins where it is stored: "0" gives mode 0 although the second key is "1",
        // and "1" gives 2. Without it, "1" in the second key gives 2, and "0" stores nothing.
        const char* padNav;
        const char* lrAreas;
        const char* padMode;
    } cases[] = {
        {"0", "1", "0"},
        {"1", "1", "2"},
        {nullptr, "1", "2"},
        {nullptr, "0", "<unset>"},
        {nullptr, nullptr, "<unset>"},
    };
    for (const auto& c : cases) {
        // Clears the marks of the previous case too; with them in place the conversion would not
        // run again.
        Prefs::Clear();
        if (c.padNav)
            Prefs::Write("pad_nav", c.padNav);
        if (c.lrAreas)
            Prefs::Write("pad_lr_areas", c.lrAreas);
        Migrate();
        EXPECT_EQ(Read("pad_mode"), c.padMode)
            << (c.padNav ? c.padNav : "-") << (c.lrAreas ? c.lrAreas : "-");
    }
    Prefs::Clear();
    Prefs::Write("pad_mode", "1");
    Prefs::Write("pad_nav", "0");
    Migrate();
    EXPECT_EQ(Read("pad_mode"), "1") << "a stored mode stays";
}

TEST_F(Loading, AColourThemeInThemeMovesToAppearance)
{
    // The name is matched without regard to case and stored in small letters. The old key is
    // emptied, not removed.
    Prefs::Write("theme", "Midnight");
    Migrate();
    EXPECT_EQ(Read("appearance"), "midnight");
    EXPECT_EQ(Read("theme"), "");
    EXPECT_TRUE(saved.contains("theme=")) << "FS-UAE's file loses it too";

    Prefs::Clear();
    Prefs::Write("theme", "crt-frame");
    Migrate();
    EXPECT_EQ(Read("theme"), "crt-frame");
    EXPECT_EQ(Read("appearance"), "<unset>");
}

TEST_F(Loading, TheQuitShortcutIsSwitchedOnAndMoved)
{
    // Both halves of the value change: the switch before the bar from 0 to 1, and the keys after
    // it.
    Prefs::Write("shortcut_whdquit", "0|ctrl_shift_alt_f10");
    Migrate();
    EXPECT_EQ(Read("shortcut_whdquit"), "1|ctrl_alt_escape");
}

TEST_F(Loading, ConversionsActOnStoredValuesOnlyOnce)
{
    // The empty filter becomes "linear", while empty zoom and fullscreen mode take their
    // registered defaults. This port and password are emptied, and the stored language stays.
    Prefs::Write("texture_filter", "");
    Prefs::Write("localhost_port", "25100");
    Prefs::Write("password", "tulip");
    Prefs::Write("zoom", "");
    Prefs::Write("fullscreen_mode", "");
    Prefs::Write("language", "de");
    Migrate();
    EXPECT_EQ(Read("texture_filter"), "linear");
    EXPECT_EQ(Read("localhost_port"), "");
    EXPECT_EQ(Read("password"), "");
    EXPECT_EQ(Read("zoom"), "auto");
    EXPECT_EQ(Read("fullscreen_mode"), "fullscreen");
    EXPECT_EQ(Read("language"), "de");
    EXPECT_EQ(Read("scale"), "<unset>") << "unset keys wait for their defaults";
    EXPECT_TRUE(saved.contains("texture_filter=linear"));
    EXPECT_TRUE(saved.contains("zoom=auto"));

    // The marks of the first run are now set, so the same values count as the user's own choice
    // and nothing is saved.
    saved.clear();
    Prefs::Write("zoom", "");
    Prefs::Write("localhost_port", "25100");
    Migrate();
    EXPECT_EQ(Read("zoom"), "");
    EXPECT_EQ(Read("localhost_port"), "25100");
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(Loading, OtherPortsAndPasswordsStay)
{
    // The match is exact: a port one higher than the converted one is kept, as is another
    // password.
    Prefs::Write("localhost_port", "25101");
    Prefs::Write("password", "secret");
    Migrate();
    EXPECT_EQ(Read("localhost_port"), "25101");
    EXPECT_EQ(Read("password"), "secret");
}

TEST_F(Loading, TheNameTagIsRepairedOrMade)
{
    const QRegularExpression randomTag("^[A-Z][0-9][0-9]$");
    const struct {
        const char* stored;
        const char* after; // null: a random tag
    } cases[]
        = {{"ab", "ab_"}, {"a-b", "ab_"}, {"abcd", "abc"}, {"abc", "abc"}, {"--", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        Prefs::Write("nametag", c.stored);
        // Here the repaired tag is stored: "a-b" becomes "ab_" in the settings. Where cleaning
        // leaves nothing, as with "--" or an empty value, a random tag is stored.
        Options::RepairNameTag([](const QString& key, const QString& value) { Prefs::Write(key, value); });
        if (c.after)
            EXPECT_EQ(Read("nametag"), c.after) << c.stored;
        else
            EXPECT_TRUE(randomTag.match(Read("nametag")).hasMatch()) << c.stored;
    }
}

} // namespace
