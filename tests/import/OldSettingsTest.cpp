/*
 * Tests how the import reads the older installation's settings: it finds the ini file, decodes its
 * text and takes out the custom lines. Each stage is given files written into a temporary folder
 * and seen through a Tree. Files and lines over their limits are left out, and the tests count
 * these in the Refusals list that the caller may pass.
 */
#include "OlderFolder.h"

#include "import/OldSettings.h"
#include "import/Windows1252.h"

#include <gtest/gtest.h>

namespace {

using namespace Import;

// Only the part before the first equals sign is lowered and it is trimmed on both sides, as is the
// value, whose case stays: "zoom=a=b" has the key "zoom" and the value "a=b". Comments keep their
// case and have no key.
TEST(ImportOldSettings, LinesHaveANormalFormAndAKey)
{
    struct Case {
        const char* line;
        const char* norm;
        const char* key;
    } const cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"; A Comment = 1", "; A Comment = 1", ""},
        {"  # note", "# note", ""},
        {" Zoom = Full Screen ", "zoom=Full Screen", "zoom"},
        {"zoom=a=b", "zoom=a=b", "zoom"},
        {"= Value Only ", "=Value Only", ""},
        {" Just Words ", "just words", ""},
        {"KEY=", "key=", "key"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormLine(c.line), QLatin1String(c.norm)) << c.line;
        EXPECT_EQ(LineKey(c.line), QLatin1String(c.key)) << c.line;
    }
}

TEST(ImportOldSettings, TextIsUtf8OrElseWindows1252)
{
    EXPECT_EQ(FromWindows1252("caf\xE9 \x80 \x93x\x94 \x9F"), QString::fromUtf8("café € “x” Ÿ"));
    // Windows-1252 assigns no character to these two bytes, so they keep their own number as the
    // code point.
    EXPECT_EQ(FromWindows1252("\x81\x8D"), QString(QChar(0x81)) + QChar(0x8D));
    OlderFolder older;
    // The literal is split because a hex escape takes in every hex digit after it, and "caf"
    // consists of such digits. The byte order mark must not appear in the text read.
    older.Write("utf8.ini",
        "\xEF\xBB\xBF"
        "caf\xC3\xA9\r\n");
    older.Write("ansi.ini", "caf\xE9\r\n");
    older.Write("big.ini", QByteArray(kMaxIniBytes + 1, 'x'));
    older.Write("limit.ini", QByteArray(kMaxIniBytes, 'x'));
    // Opening a pipe for reading can wait forever for a writer, so it has to be turned down rather
    // than read.
    older.Pipe("pipe.ini");
    const Tree tree(older.Path(), true);
    EXPECT_EQ(ReadText(tree, older.File("utf8.ini")), QString::fromUtf8("café\r\n"));
    EXPECT_EQ(ReadText(tree, older.File("ansi.ini")), QString::fromUtf8("café\r\n"));
    EXPECT_EQ(ReadText(tree, older.File("big.ini")), std::nullopt);
    EXPECT_EQ(ReadText(tree, older.File("limit.ini"))->size(), kMaxIniBytes);
    EXPECT_EQ(ReadText(tree, older.File("pipe.ini")), std::nullopt);
    EXPECT_EQ(ReadText(tree, older.File("none.ini")), std::nullopt);
}

TEST(ImportOldSettings, TheSettingsFileIsPelloquinIniElseAnotherIniWithCustomLines)
{
    struct File {
        const char* name;
        QByteArray content;
    };
    // The custom line at the front would make this file count, so only its size, 19 bytes over the
    // limit, keeps it out.
    const QByteArray big = QByteArray("CustomSetting: a=1\n") + QByteArray(kMaxIniBytes, ' ');
    struct Case {
        const char* what;
        QList<File> files;
        const char* found;
        int refused;
    } const cases[] = {
        {"Pelloquin.ini whatever it holds",
            {{"pelloquin.INI", "nothing"}, {"Other.ini", "CustomSetting: a=1"}}, "pelloquin.INI", 0},
        {"not Portable.ini", {{"Portable.ini", "CustomSetting: a=1"}, {"OTHER.INI", "customsetting: b=2"}},
            "OTHER.INI", 0},
        {"an ini without custom lines does not count", {{"a.ini", "x=1"}, {"b.txt", "CustomSetting: a=1"}},
            "", 0},
        {"an oversized Pelloquin.ini counts as none",
            {{"Pelloquin.ini", big}, {"Other.ini", "CustomSetting: a=1"}}, "Other.ini", 1},
        {"an oversized other ini is not read", {{"Other.ini", big}}, "", 1},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that no ini file of an earlier one can be found.
        OlderFolder older;
        for (const File& file : c.files)
            older.Write(file.name, file.content);
        const Tree tree(older.Path(), true);
        Refusals refused;
        const QString found = OldIniFile(tree, &refused);
        EXPECT_EQ(found.isEmpty() ? QString() : QFileInfo(found).fileName(), QLatin1String(c.found))
            << c.what;
        EXPECT_EQ(refused.size(), c.refused) << c.what;
    }
}

TEST(ImportOldSettings, CustomLinesFollowThePrefixInAnyCase)
{
    OlderFolder older;
    // The "k=" before the value puts the line two characters over the limit.
    const QByteArray longLine = "CustomSetting: k=" + QByteArray(kMaxLineChars, 'v') + "\n";
    // CR LF, a lone CR and a lone LF each end a line, which makes the long line the seventh. The
    // prefix must stand at the very start, so the indented line is passed over, and one with
    // nothing after the prefix gives no entry.
    older.Write("Pelloquin.ini",
        "[main]\r\nCustomSetting: zoom = 2 \r\ncustomSETTING:fullscreen=1\rCustomSetting:   \n"
        " CustomSetting: indented=1\nCustomSetting: caf\xE9=1\r\n"
            + longLine + "CustomSetting: zoom = 2\n");
    const Tree tree(older.Path(), true);
    Refusals refused;
    // The lines are trimmed but not normalised, and the repeated "zoom = 2" stays in twice. The
    // single E9 byte is not valid UTF-8, so the whole file is read as Windows-1252.
    EXPECT_EQ(OldCustomLines(tree, &refused),
        QStringList({"zoom = 2", "fullscreen=1", QString::fromUtf8("café=1"), "zoom = 2"}));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].path, "Pelloquin.ini, line 7");
    EXPECT_EQ(OldCustomLines(Tree(older.File("missing"), true)), QStringList());
}

} // namespace
