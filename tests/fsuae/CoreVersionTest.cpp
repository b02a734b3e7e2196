/*
 * Checks where the FS-UAE version is read from, how it is compared, and which button name follows
 * from it. The plugin file is preferred to the property list, and VersionAtLeast and
 * ButtonTwoTarget go by the version found. The tests rewrite these files between calls, so an
 * answer kept from an earlier call would fail them.
 */
#include "fsuae/CoreVersion.h"
#include "support/FsuaeFolder.h"

#include <QDir>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

const char* const kPlugin = "System/FS-UAE/Plugin.ini";
const char* const kPlist = "System/FS-UAE.app/Contents/Info.plist";

// The text given lands directly behind the version key, so a case can supply broken markup. The
// name's string stands earlier, which catches a reader that takes the first string in the file.
QByteArray Plist(const char* after)
{
    return QByteArray(
               "<?xml version=\"1.0\"?>\n<plist><dict>\n<key>CFBundleName</key><string>FS-UAE</string>\n"
               "<key>CFBundleShortVersionString</key>")
        + after + "\n</dict></plist>\n";
}

TEST(CoreVersion, ReadsThePluginFileElseThePropertyList)
{
    FsuaeFolder folder;
    EXPECT_EQ(FSUAE::CoreVersion(), "");
    EXPECT_EQ(FSUAE::ButtonTwoTarget(), "west_button");

    folder.WriteFsuae(kPlist, Plist("<string>  3.2.35  </string>"));
    EXPECT_EQ(FSUAE::CoreVersion(), "3.2.35");
    EXPECT_EQ(FSUAE::ButtonTwoTarget(), "east_button");

    // The property list still says 3.2.35, so 3.2.34 can only come from the plugin file.
    folder.WriteFsuae(kPlugin, "[plugin]\r\nname = FS-UAE\r\nVersion=3.2.34\r\n");
    EXPECT_EQ(FSUAE::CoreVersion(), "3.2.34");
    EXPECT_EQ(FSUAE::ButtonTwoTarget(), "west_button");

    folder.WriteFsuae(kPlugin, "name = FS-UAE\rversion = 3.2.35 \r");
    EXPECT_EQ(FSUAE::CoreVersion(), "3.2.35");

    // Only one file is read: a plugin file without a version hides the property list.
    folder.WriteFsuae(kPlugin, "name = FS-UAE\n");
    EXPECT_EQ(FSUAE::CoreVersion(), "");
}

TEST(CoreVersion, PropertyListForms)
{
    FsuaeFolder folder;
    struct Case {
        const char* after;
        const char* expected;
    };
    const Case cases[] = {
        {"<string>3.1.0</string>", "3.1.0"},
        {"\n  <STRING>\n3.2.35\n</STRING>", "3.2.35"},
        {"</string><string>3.2.35</string>", ""},
        {"<string>3.2.35", ""},
    };
    for (const Case& c : cases) {
        folder.WriteFsuae(kPlist, Plist(c.after));
        EXPECT_EQ(FSUAE::CoreVersion(), QString::fromUtf8(c.expected)) << c.after;
    }
    // Without the version key a string alone is not taken for the version.
    folder.WriteFsuae(kPlist, "<plist><string>3.2.35</string></plist>");
    EXPECT_EQ(FSUAE::CoreVersion(), "");
}

// Parts compare as numbers, so 3.10.0 is above 3.2.35, and a missing part counts as 0, which puts
// 3.2 below it. Letters after a part's digits do no harm, but a leading v does.
TEST(CoreVersion, ComparesNumbersNotText)
{
    FsuaeFolder folder;
    struct Case {
        const char* version;
        bool atLeast3235;
    };
    const Case cases[] = {
        {"3.2.35", true},
        {"3.2.34", false},
        {"3.3", true},
        {"3.2", false},
        {"4", true},
        {"3.10.0", true},
        {"3.2.35beta1", true},
        {"3.2.35.1", true},
        {"v3.2.35", false},
        {"3..40", false},
        {"3.2.100", true},
        {"2.99.99", false},
    };
    for (const Case& c : cases) {
        folder.WriteFsuae(kPlugin, QByteArray("version = ") + c.version);
        EXPECT_EQ(FSUAE::VersionAtLeast(3, 2, 35), c.atLeast3235) << c.version;
        EXPECT_EQ(FSUAE::ButtonTwoTarget(), c.atLeast3235 ? "east_button" : "west_button") << c.version;
    }
    // These four rely on the loop's last row, whose 2.99.99 is still in the plugin file; a row
    // added after it would change their answers.
    EXPECT_TRUE(FSUAE::VersionAtLeast(2, 99, 99));
    EXPECT_FALSE(FSUAE::VersionAtLeast(2, 99, 100));
    EXPECT_FALSE(FSUAE::VersionAtLeast(2, 100, 0));
    EXPECT_TRUE(FSUAE::VersionAtLeast(2, 98, 100));
}

TEST(CoreVersion, NoFsuaeFolderMeansNoVersion)
{
    FsuaeFolder folder;
    folder.WriteFsuae(kPlugin, "version = 9.9.9");
    QDir(folder.Fsuae()).removeRecursively();
    EXPECT_EQ(FSUAE::CoreVersion(), "");
    // No version is not version zero: even the lowest bound is not met.
    EXPECT_FALSE(FSUAE::VersionAtLeast(0, 0, 0));
    EXPECT_EQ(FSUAE::ButtonTwoTarget(), "west_button");
}

} // namespace
