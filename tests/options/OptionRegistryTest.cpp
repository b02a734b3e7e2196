/*
 * Walks one registry through its life: controls are added, looked up by object or key, one of them
 * is destroyed, and the registry is cleared. The steps build on each other, so their order
 * matters. The registry does not own its controls.
 */
#include "options/OptionRegistry.h"

#include "support/Printers.h"

#include <QObject>

#include <gtest/gtest.h>
#include <memory>

namespace {

using Options::OptionKind;

TEST(OptionRegistry, ControlsKeysDefaultsAndCaptions)
{
    QObject box, menu, field;
    // On the heap, so that it can be destroyed halfway through.
    auto gone = std::make_unique<QObject>();
    Options::OptionRegistry registry;
    registry.Add(&box, "fullscreen", "0", OptionKind::Check);
    registry.Add(&menu, "zoom", "auto", OptionKind::Popup, {"auto", "full", "640x400"});
    registry.Add(gone.get(), "volume", "20", OptionKind::Slider);
    // The key differs from "zoom" only in case. Looking up the key finds the earlier control, yet
    // both spellings are listed among the default keys.
    registry.Add(&field, "Zoom", "full", OptionKind::Text);
    // Spaces around a caption are trimmed. A key without a caption shows as the key itself, as
    // "volume" does below.
    registry.SetCaption("zoom", "  Zoom  ");

    ASSERT_TRUE(registry.Find(&menu));
    EXPECT_EQ(registry.Find(&menu)->values, (QStringList{"auto", "full", "640x400"}));
    EXPECT_EQ(registry.ControlOf("ZOOM"), &menu) << "the first control of the key";
    EXPECT_EQ(registry.Default("fullscreen"), "0");
    EXPECT_EQ(registry.Caption("zoom"), "Zoom");
    EXPECT_EQ(registry.Caption("volume"), "volume");
    EXPECT_FALSE(registry.HasCaption("fullscreen"));

    // The control leaves the entries, three of four remaining, but its key and default stay known.
    gone.reset();
    EXPECT_EQ(registry.Entries().size(), 3) << "a control gone is skipped";
    EXPECT_EQ(registry.ControlOf("volume"), nullptr);
    EXPECT_EQ(registry.DefaultKeys(), (QStringList{"fullscreen", "zoom", "volume", "Zoom"}));

    registry.Clear();
    EXPECT_EQ(registry.Find(&box), nullptr);
    EXPECT_TRUE(registry.DefaultKeys().isEmpty());
    EXPECT_EQ(registry.Caption("zoom"), "Zoom") << "captions name keys and stay";
}

} // namespace
