/*
 * Checks what a reset does to the stored settings. Registered options go back to their defaults
 * through a save callback, keys on the kept list hold on to their values, and some further
 * settings are removed. The main test compares one table of values before and after; the others
 * cover a kept option that is empty and the kept list itself.
 */
#include "options/OptionReset.h"

#include "core/Prefs.h"
#include "options/OptionRegistry.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

TEST(OptionReset, OptionsGetDefaultsWhileKeptAndForeignSettingsStay)
{
    ProgramFolder folder;
    QObject zoom, tag, beta;
    Options::OptionRegistry registry;
    registry.Add(&zoom, "zoom", "auto", Options::OptionKind::Popup);
    // This option and dev_updates are registered but also kept, so their stored values survive the
    // reset.
    registry.Add(&tag, "nametag", "", Options::OptionKind::Text);
    registry.Add(&beta, "dev_updates", "0", Options::OptionKind::Check);

    // Rows fall into three groups: reset to a default, left as they were, or removed. The version
    // marks are split: options_v332 stays, while the other three go.
    const struct {
        const char* key;
        const char* before;
        const char* after; // null: absent afterwards
    } cases[] = {
        {"zoom", "full", "auto"},
        {"nametag", "ABC", "ABC"},
        {"dev_updates", "1", "1"},
        {"fsuae_folder", "/games/FS-UAE", "/games/FS-UAE"},
        {"appearance", "midnight", "midnight"},
        {"opt_history", "x", "x"},
        {"options_v332", "1", "1"},
        {"controller", "", nullptr},
        {"opt_undo_pos", "2", nullptr},
        {"opt_layout", "video:1:5", nullptr},
        {"caption_align", "R", nullptr},
        {"setup_todo", "map", nullptr},
        {"options_v258", "1", nullptr},
        {"options_v149", "1", nullptr},
        {"options_v148", "1", nullptr},
        {"custom_colors", "Bg=000000", nullptr},
        {"saved_filters", "{\"play\":1}", "{\"play\":1}"},
        {"favourites", "12 34", "12 34"},
        {"list_settings", "hot", "hot"},
        {"twitch_refresh", "token", "token"},
        {"panel_widths", "300,400", "300,400"},
    };
    for (const auto& c : cases)
        Prefs::Write(c.key, c.before);

    QStringList saved;
    Options::ResetSettings(registry, [&](const QString& key, const QString& value) {
        saved.append(key + '=' + value);
        Prefs::Write(key, value);
    });
    // Removed settings do not go through the callback, so zoom is the only option noted.
    EXPECT_EQ(saved, QStringList{"zoom=auto"});
    Prefs::ResetForTest(); // what the file holds
    // The fallback matters for "controller", stored as empty before: it must be gone afterwards,
    // not just empty.
    for (const auto& c : cases)
        EXPECT_EQ(Prefs::Read(c.key, "<absent>"), c.after ? c.after : "<absent>") << c.key;
}

TEST(OptionReset, AnEmptyKeptOptionGetsItsDefault)
{
    ProgramFolder folder;
    QObject tag;
    Options::OptionRegistry registry;
    registry.Add(&tag, "nametag", "", Options::OptionKind::Text);
    // A kept option that is stored empty has nothing to keep and is reset like the others. Its
    // default is empty too, so only the noted save shows that it happened.
    Prefs::Write("nametag", "");
    QStringList saved;
    Options::ResetSettings(
        registry, [&](const QString& key, const QString& value) { saved.append(key + '=' + value); });
    EXPECT_EQ(saved, QStringList{"nametag="});
}

TEST(OptionReset, TwentyKeysAreKept)
{
    // Adding or removing a kept key changes this count, and the first and last keys pin the ends
    // of the order.
    EXPECT_EQ(Options::KeptKeys().size(), 20);
    EXPECT_EQ(Options::KeptKeys().first(), "fsuae_folder");
    EXPECT_EQ(Options::KeptKeys().last(), "dev_updates");
}

} // namespace
