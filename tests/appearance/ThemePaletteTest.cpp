/*
 * Loads every built-in theme and compares its colours and flags with a table written out by hand,
 * then covers the ways a theme can be chosen: by id, from the desktop's look, and as a custom base
 * with overrides. Theme keeps one loaded theme behind static calls, so a test loads what it needs
 * before reading colours. Many tests load a contrasting theme first, so that values left over from
 * before cannot pass for a fresh load. Colours are compared as six-digit text, which keeps the
 * tables and failure messages readable.
 */
#include "appearance/Theme.h"

#include "core/Prefs.h"
#include "support/ProgramFolder.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// The position in roles is the only link between a colour and its role, so its order must match
// both kGetters and Theme::Roles().
struct PaletteCase {
    const char* id;
    const char* label;
    bool dark;
    bool amiga;
    // Bg Panel Band Card Ink Muted Heading Accent AccentInk Sel SelInk Deep DeepInk Link Warn Shine Shadow
    const char* roles[17];
    // Held apart from roles because Theme::Roles() does not include the entry colour, so it cannot
    // be looked up by role name.
    const char* entry;
};

const PaletteCase kPalettes[] = {
    {"wb2", "Workbench 2.04 (light grey)", false, true,
        {"AAAAAA", "BBBBBB", "999999", "BBBBBB", "000000", "000000", "000000", "6688BB", "FFFFFF", "6688BB",
            "FFFFFF", "4B3D82", "FFFFFF", "FFE066", "B00000", "FFFFFF", "000000"},
        "F5F5F5"},
    {"magicwb", "MagicWB (light)", false, true,
        {"959595", "AFAFAF", "7B7B7B", "AFAFAF", "000000", "000000", "000000", "3B67A2", "FFFFFF", "3B67A2",
            "FFFFFF", "2B2B2B", "AA907C", "FFA997", "8B0000", "FFFFFF", "000000"},
        "F3F3F3"},
    {"boing", "Boing Ball (red and white)", false, true,
        {"A8A6BA", "BEBCCD", "8A78A8", "C9C7D6", "000000", "2B2340", "C8102E", "CC1030", "FFFFFF", "CC1030",
            "FFFFFF", "3B2A5E", "FFFFFF", "FFB3C0", "9A0000", "FFFFFF", "2A1F40"},
        "F5F5F8"},
    {"ks2", "Kickstart 2.04 (dark purple)", true, true,
        {"3A2F63", "2C2350", "4A3E7A", "463B73", "FFFFFF", "C2B8E6", "FF8800", "FF8800", "000000", "6688BB",
            "FFFFFF", "1E1838", "C2B8E6", "FF8800", "FF7A7A", "7A6DB8", "140F2A"},
        "E1E0E6"},
    {"wb13", "Workbench 1.3 (dark blue)", true, true,
        {"0055AA", "004A94", "003F80", "0A5FB4", "FFFFFF", "BFD6EE", "FF8800", "FF8800", "000022", "FF8800",
            "000022", "000022", "FF8800", "FF8800", "FFB0B0", "FFFFFF", "000022"},
        "DBE5F0"},
    {"midnight", "Midnight (dark)", true, false,
        {"1E2128", "22262E", "2E3442", "272C36", "E6E8EC", "8B93A1", "FF9A2E", "FF9A2E", "1B1E24", "4F6A8A",
            "FFFFFF", "000000", "8899AA", "6CB4FF", "E5484D", "3A4150", "101216"},
        "E0E0E1"},
};

using Getter = const QColor& (*)();
// The table holds functions, not colours, so reading through it after another load gives the
// colours of that moment.
const Getter kGetters[17] = {Theme::Bg, Theme::Panel, Theme::Band, Theme::Card, Theme::Ink, Theme::Muted,
    Theme::Heading, Theme::Accent, Theme::AccentInk, Theme::Sel, Theme::SelInk, Theme::Deep, Theme::DeepInk,
    Theme::Link, Theme::Warn, Theme::Shine, Theme::Shadow};

// Six upper-case digits without a leading hash sign, the form in which the tables here are
// written.
QString Hex(const QColor& c)
{
    return Theme::HexOf(c);
}

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Every role of the loaded theme, in role order, as text.
QStringList RolesNow()
{
    QStringList out;
    for (Getter get : kGetters)
        out << Hex(get());
    return out;
}

// The fixture does not reset Theme between tests, so a test that changes a setting outside the
// palette has to put it back itself.
class ThemePaletteTest : public testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(ThemePaletteTest, EveryBuiltInThemeLoadsItsRolesFlagsAndLabel)
{
    for (const PaletteCase& c : kPalettes) {
        // Another theme goes in first, so a second load that did nothing would fail on the id and
        // the background.
        Theme::Load(
            QStringLiteral("midnight") == S(c.id) ? QStringLiteral("wb2") : QStringLiteral("midnight"));
        Theme::Load(S(c.id));
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Theme::ID(), S(c.id));
        EXPECT_EQ(Theme::Label(S(c.id)), S(c.label));
        EXPECT_EQ(Theme::Dark(), c.dark);
        EXPECT_EQ(Theme::IsDark(), c.dark);
        EXPECT_EQ(Theme::Amiga(), c.amiga);
        EXPECT_FALSE(Theme::Native());
        const QStringList roles = Theme::Roles();
        // Fatal on purpose, because the loop below indexes roles up to 16 and would run past the
        // end of a shorter list.
        ASSERT_EQ(roles.size(), 17);
        for (int i = 0; i < 17; ++i) {
            EXPECT_EQ(Hex(kGetters[i]()), S(c.roles[i])) << roles[i].toStdString();
            // The same colour is fetched by name and by getter, so a name tied to the wrong role
            // shows up even when the getter is right.
            EXPECT_EQ(Hex(Theme::RoleColor(roles[i])), S(c.roles[i])) << roles[i].toStdString();
            EXPECT_EQ(kGetters[i]().alpha(), 255);
        }
        EXPECT_EQ(Hex(Theme::EntryColor()), S(c.entry));
        EXPECT_EQ(Hex(Theme::EntryInk()), QStringLiteral("141414"));
    }
}

TEST_F(ThemePaletteTest, IdsThatNameNoThemeLoadWb2)
{
    // Neither the blank after "wb2" nor the "-" that IDs() places between its groups makes a
    // usable id. The id reported afterwards is the fallback's, not the text passed in.
    const char* cases[] = {"", "nonsense", "wb2 ", "-"};
    for (const char* id : cases) {
        Theme::Load(QStringLiteral("ks2"));
        Theme::Load(S(id));
        EXPECT_EQ(Theme::ID(), QStringLiteral("wb2")) << id;
        EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("AAAAAA")) << id;
        EXPECT_EQ(Hex(Theme::Link()), QStringLiteral("FFE066")) << id;
    }
}

TEST_F(ThemePaletteTest, IdsCompareWithoutCaseAndKeepTheirSpelling)
{
    Theme::Load(QStringLiteral("WB13"));
    // A built-in id is kept as it was typed, unlike "Custom" and "System", which other tests see
    // replaced by "custom" or by the theme that was picked.
    EXPECT_EQ(Theme::ID(), QStringLiteral("WB13"));
    EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("0055AA"));
    EXPECT_EQ(Theme::Label(QStringLiteral("MagicWB")), QStringLiteral("MagicWB (light)"));
    EXPECT_EQ(Theme::Label(QStringLiteral("CUSTOM")), QStringLiteral("Custom colors..."));
    // Text without a label of its own comes back unchanged, and that includes "system", although
    // Load accepts it.
    EXPECT_EQ(Theme::Label(QStringLiteral("system")), QStringLiteral("system"));
    EXPECT_EQ(Theme::Label(QStringLiteral("no such")), QStringLiteral("no such"));
}

TEST_F(ThemePaletteTest, MenuIdsAndRoleNames)
{
    // The list mixes real palettes with "-" and "custom", so not every entry can be looked up in
    // kPalettes. "system" is not among them.
    EXPECT_EQ(Theme::IDs(),
        QStringList({"wb2", "magicwb", "boing", "-", "ks2", "wb13", "midnight", "-", "custom"}));
    EXPECT_EQ(Theme::Roles(),
        QStringList({"Bg", "Panel", "Band", "Card", "Ink", "Muted", "Heading", "Accent", "AccentInk", "Sel",
            "SelInk", "Deep", "DeepInk", "Link", "Warn", "Shine", "Shadow"}));
}

TEST_F(ThemePaletteTest, RolesByNameIgnoreCaseAndUnknownNamesAreHarmless)
{
    Theme::Load(QStringLiteral("ks2"));
    EXPECT_EQ(Hex(Theme::RoleColor(QStringLiteral("shine"))), QStringLiteral("7A6DB8"));
    EXPECT_EQ(Hex(Theme::RoleColor(QStringLiteral("nothing"))), QStringLiteral("000000"));
    // Names are not trimmed: Ink is white in this theme, so black here means the lookup missed.
    EXPECT_EQ(Hex(Theme::RoleColor(QStringLiteral(" Ink"))), QStringLiteral("000000"));
    const QStringList before = RolesNow();
    // An unknown name must leave all 17 roles as they were, while a known one changes the loaded
    // theme in place.
    Theme::SetRoleColor(QStringLiteral("nothing"), QColor(Qt::red));
    EXPECT_EQ(RolesNow(), before);
    Theme::SetRoleColor(QStringLiteral("DEEPINK"), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Hex(Theme::DeepInk()), QStringLiteral("123456"));
}

TEST_F(ThemePaletteTest, SystemFollowsTheDesktopsLook)
{
    // The palette belongs to the whole application, so it is saved here and put back at the end.
    // The checks between are non-fatal, so a failed one still reaches that last line.
    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));

    QGuiApplication::setPalette(dark);
    EXPECT_TRUE(Theme::SystemDark());
    Theme::Load(QStringLiteral("System"));
    // The id becomes that of the theme actually picked, so "system" is never reported back here.
    EXPECT_EQ(Theme::ID(), QStringLiteral("midnight"));
    EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("1E2128"));

    QGuiApplication::setPalette(light);
    EXPECT_FALSE(Theme::SystemDark());
    Theme::Load(QStringLiteral("system"));
    EXPECT_EQ(Theme::ID(), QStringLiteral("wb2"));
    EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("AAAAAA"));

    // A custom theme on the desktop's look uses its default base instead.
    QGuiApplication::setPalette(dark);
    // Following the desktop would give midnight's 1E2128 here, so 0055AA shows that the default
    // base wb13 was used.
    Prefs::Write(QStringLiteral("custom_base"), QStringLiteral("system"));
    Theme::Load(QStringLiteral("custom"));
    EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("0055AA"));
    QGuiApplication::setPalette(original);
}

TEST_F(ThemePaletteTest, CustomReadsItsBaseAndOverridesFromTheSettings)
{
    Theme::Load(QStringLiteral("Custom"));
    EXPECT_EQ(Theme::ID(), QStringLiteral("custom"));
    EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("0055AA")); // base wb13 when unset
    EXPECT_TRUE(Theme::Dark());
    EXPECT_TRUE(Theme::Amiga());

    Prefs::Write(QStringLiteral("custom_base"), QStringLiteral("midnight"));
    // One override is enough to turn the dark flag: the pale Bg makes the theme light although
    // midnight is dark. The Amiga flag and the untouched Panel still come from the base.
    Prefs::Write(QStringLiteral("custom_colors"), QStringLiteral("Bg=#F0F0F0"));
    Theme::Load(QStringLiteral("custom"));
    EXPECT_EQ(Theme::ID(), QStringLiteral("custom"));
    EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("F0F0F0"));
    EXPECT_EQ(Hex(Theme::Panel()), QStringLiteral("22262E"));
    EXPECT_FALSE(Theme::Amiga());
    EXPECT_FALSE(Theme::Dark());
}

TEST_F(ThemePaletteTest, OverridesApplyItemByItemAndSkipMalformedOnes)
{
    Theme::Load(QStringLiteral("wb2"));
    const QStringList base = RolesNow();
    // Names ignore case, and a colour may start with "#" or "&h" or have three digits, each
    // doubled, so F0F gives FF00FF. Five digits, a missing name and an unknown role each lose only
    // their own item.
    Theme::LoadCustom(QStringLiteral("wb2"),
        QStringLiteral("Bg=#3A2F63;ink=&hFFFFFF;Card=F0F;Panel=12345;=FFFFFF;Foo=000000; Muted=000000"));
    QStringList expected = base;
    // Positions follow role order: 0 is Bg, 3 is Card and 4 is Ink.
    expected[0] = QStringLiteral("3A2F63");
    expected[3] = QStringLiteral("FF00FF");
    expected[4] = QStringLiteral("FFFFFF");
    EXPECT_EQ(RolesNow(), expected);
    EXPECT_EQ(Theme::ID(), QStringLiteral("custom"));
    EXPECT_TRUE(Theme::Dark()); // recomputed from the new Bg
    EXPECT_TRUE(Theme::Amiga());

    // The later of two items for one role wins, and an item without an equals sign or without a
    // value changes nothing, so Sel keeps the base's 6688BB.
    Theme::LoadCustom(QStringLiteral("wb2"), QStringLiteral("Bg=111111;Bg=EEEEEE;noequals;Sel="));
    EXPECT_EQ(Hex(Theme::Bg()), QStringLiteral("EEEEEE"));
    EXPECT_EQ(Hex(Theme::Sel()), QStringLiteral("6688BB"));
}

TEST_F(ThemePaletteTest, EmptyOverridesGiveTheBaseWithItsDarkFlagRecomputed)
{
    // An empty base, "custom" itself and "system" in any case cannot serve as a base, so all three
    // fall back to wb13.
    const char* bases[] = {"", "custom", "SYSTEM", "boing", "ks2"};
    const char* expectBg[] = {"0055AA", "0055AA", "0055AA", "A8A6BA", "3A2F63"};
    for (int i = 0; i < 5; ++i) {
        Theme::LoadCustom(S(bases[i]), QString());
        EXPECT_EQ(Theme::ID(), QStringLiteral("custom")) << bases[i];
        EXPECT_EQ(Hex(Theme::Bg()), S(expectBg[i])) << bases[i];
        EXPECT_EQ(Theme::Dark(), Theme::IsDark()) << bases[i];
    }
}

TEST_F(ThemePaletteTest, LoadingLeavesSeeThroughAlone)
{
    Theme::SetSeeThrough(true);
    Theme::Load(QStringLiteral("ks2"));
    Theme::LoadCustom(QStringLiteral("wb2"), QStringLiteral("Bg=000000"));
    EXPECT_TRUE(Theme::SeeThrough());
    // Put back because the flag survives theme loads and would otherwise carry over into later
    // tests.
    Theme::SetSeeThrough(false);
    EXPECT_FALSE(Theme::SeeThrough());
}

} // namespace
