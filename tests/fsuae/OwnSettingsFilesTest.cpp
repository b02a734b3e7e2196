/*
 * Covers the text files that hold a person's own settings, from choosing a file to loading,
 * editing and saving it. FileFor turns a page and a game's name into a path, WriteLines and
 * ReadLines move lines to and from it, and LoadCommon or LoadList sorts those lines into rows,
 * buttons and text to keep, which CommonLines and ListLines put together again. Much of the
 * checking is on round trips, since what a save generates must be recognised on the next load and
 * not taken for something the person typed. Settings that could upset an online game are told
 * apart at loading and again when a line is typed.
 */
#include "fsuae/CustomSettings.h"
#include "fsuae/GameSettings.h"
#include "fsuae/GameSettingsFiles.h"
#include "fsuae/GameSettingsPages.h"
#include "fsuae/GameSettingsTables.h"

#include "support/FileSizeLimit.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace GameSettings;

class OwnSettingsFiles : public testing::Test {
protected:
    QString Settings(const QString& name) const { return folder.File("Game-Settings/" + name); }
    // The tests that call this only need the file to exist under that spelling; its content plays
    // no part.
    void Put(const QString& name) const { folder.Write("Game-Settings/" + name, "zoom = 1\r\n"); }

    FsuaeFolder folder;
};

TEST_F(OwnSettingsFiles, EveryGameFilesLieInTheDataFolder)
{
    // An empty name stands for every game. The Common and Pad pages share one file, so a save from
    // either has to carry the content of both.
    EXPECT_EQ(FileFor(Page::Common, ""), folder.File("UserData/custom-settings.txt"));
    EXPECT_EQ(FileFor(Page::Pad, ""), folder.File("UserData/custom-settings.txt"));
    EXPECT_EQ(FileFor(Page::Alone, ""), folder.File("UserData/custom-settings.local"));
    EXPECT_EQ(FileFor(Page::Online, ""), folder.File("UserData/custom-settings.netplay"));
}

TEST_F(OwnSettingsFiles, OneGameFilesTakeLongSuffixesAndExistingSpellings)
{
    // With nothing on disk yet, the long suffixes are used for new files.
    EXPECT_EQ(FileFor(Page::Common, "Quest"), Settings("Quest.ini"));
    EXPECT_EQ(FileFor(Page::Pad, "Quest"), Settings("Quest.ini"));
    EXPECT_EQ(FileFor(Page::Alone, "Quest"), Settings("Quest.local"));
    EXPECT_EQ(FileFor(Page::Online, "Quest"), Settings("Quest.netplay"));

    // A short suffix is used only while no file with the long one exists: once Quest.local is
    // written below, it wins over Quest.loc.
    Put("Quest.loc");
    Put("Quest.net");
    EXPECT_EQ(FileFor(Page::Alone, "Quest"), Settings("Quest.loc"));
    EXPECT_EQ(FileFor(Page::Online, "Quest"), Settings("Quest.net"));
    Put("Quest.local");
    EXPECT_EQ(FileFor(Page::Alone, "Quest"), Settings("Quest.local"));

    // An existing file is also found under a simplified spelling of the name, here with an
    // underscore for the space and without brackets, and below without the "&".
    Put("Quest_AGA.ini");
    EXPECT_EQ(FileFor(Page::Common, "Quest (AGA)"), Settings("Quest_AGA.ini"));
    Put("Red Blue.ini");
    EXPECT_EQ(FileFor(Page::Common, "Red & Blue"), Settings("Red Blue.ini"));
}

TEST_F(OwnSettingsFiles, NamesThatAreNoPlainNamesNameNoFile)
{
    // This file lies exactly where "../escape" would lead from the settings folder, so the name
    // must be refused even though there is something to find.
    folder.Write("escape.ini", "outside");
    for (const char* name : {"../escape", "a/b", "..", ".", "back\\slash", "line\nbreak", "tab\tname"}) {
        for (Page page : {Page::Common, Page::Alone, Page::Online})
            EXPECT_EQ(FileFor(page, QString::fromUtf8(name)), QString()) << name;
    }
    EXPECT_FALSE(UsableBaseName("../escape"));
    EXPECT_TRUE(UsableBaseName("Quest (AGA)"));
}

TEST_F(OwnSettingsFiles, LinesAreWrittenWithCrLfAndReadWithAnyEnding)
{
    const QString file = FileFor(Page::Common, "Quest");
    ASSERT_EQ(file, Settings("Quest.ini"));
    QString failure;
    ASSERT_TRUE(WriteLines(file, {"a = 1", "", "b = ü"}, &failure)) << failure.toStdString();
    // The last line gets an ending too, which is why reading the file back yields one more, empty,
    // entry. The "ü" is stored as UTF-8.
    EXPECT_EQ(*Snapshot(file), QByteArray("a = 1\r\n\r\nb = \xC3\xBC\r\n"));
    EXPECT_EQ(ReadLines(file), QStringList({"a = 1", "", "b = ü", ""}));
    // The byte order mark is dropped, a lone carriage return ends a line, and text without a final
    // ending gives no extra entry.
    EXPECT_EQ(LinesOf("\xEF\xBB\xBFx = 1\ry = 2\nz"), QStringList({"x = 1", "y = 2", "z"}));
    // A missing file reads as no lines at all, while Snapshot returns no value for it.
    EXPECT_EQ(ReadLines(Settings("missing.ini")), QStringList());
    EXPECT_FALSE(Snapshot(Settings("missing.ini")).has_value());
    // FileFor gives an empty path for a name it refuses, so a write to one has to fail.
    EXPECT_FALSE(WriteLines(QString(), {"x"}, &failure));
}

TEST_F(OwnSettingsFiles, TheConfigurationWriterDropsAByteOrderMarkToo)
{
    // If the mark stayed, the first line would no longer begin with its comment sign and would
    // pass as a setting. Both comment signs are tried, one in each file.
    folder.Write("Game-Settings/Quest.local", "\xEF\xBB\xBF# a comment\r\nzoom = 2\r\n");
    folder.Write("UserData/custom-settings.txt", "\xEF\xBB\xBF; a comment\r\nscale = 1\r\n");
    EXPECT_EQ(FSUAE::SettingLines(Settings("Quest.local")), QStringList({"zoom = 2"}));
    EXPECT_EQ(FSUAE::CustomLines(), QStringList({"scale = 1"}));
}

TEST_F(OwnSettingsFiles, AFailedWriteLeavesTheOldFileWholeAndSaysWhy)
{
    const QString file = FileFor(Page::Common, "Quest");
    ASSERT_TRUE(WriteLines(file, {"zoom = 1"}, nullptr));
    // Each line takes 48 bytes with its ending, so the whole is 96,000 bytes, far over the limit
    // of 4096 set below.
    const QStringList big(2000, QStringLiteral("shader = a long enough value to pass the limit"));
    const std::optional<bool> written = RunWithFileSizeLimit(4096, [&] {
        QString failure;
        return !WriteLines(file, big, &failure) && !failure.isEmpty();
    });
    // No value would mean that the limited run gave no answer; that is kept apart from an answer
    // of false.
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(*written) << "the write failed and said why";
    // The ten bytes of the first write are still there, so the failed one did not cut the old file
    // short.
    EXPECT_EQ(*Snapshot(file), QByteArray("zoom = 1\r\n"));
}

// A common file the way a person may have typed it, with the window's own lines in it.
const QStringList kTyped = {
    "#! Your own settings for Quest: used alone and online.",
    "# my notes",
    "[section]",
    "Zoom = 2 ",
    "floppy_drive_speed = 0",
    "joystick_port_0_mode = joystick",
    "joystick_port_1_mode = cd32 gamepad",
    "a=b=c",
    "=odd",
    "",
    "joystick_port_1_primary = action_key_space",
    "joystick_port_1_controller_south_button = action_key_return",
    "joystick_port_1_red = action_key_x",
    "keyboard_key_f12 = action_menu",
    "",
    "",
};

TEST_F(OwnSettingsFiles, TheCommonFileSplitsIntoKeptLinesRowsAndButtons)
{
    ButtonModel buttons;
    const CommonPage page = LoadCommon(kTyped, buttons);
    // The generated "#!" head is dropped but the person's own "#" note is kept, as are lines that
    // are no settings. floppy_drive_speed and the port 1 mode stay here as plain text and don't
    // become rows. The port 0 mode line turns up in none of the three results.
    EXPECT_EQ(page.other,
        QStringList({"# my notes", "[section]", "floppy_drive_speed = 0",
            "joystick_port_1_mode = cd32 gamepad", "a=b=c", "=odd"}));
    // Keys are lowered and values trimmed: "Zoom = 2 " becomes zoom and 2.
    EXPECT_EQ(page.rows, (QList<Row>{{"zoom", "2"}, {"keyboard_key_f12", "action_menu"}}));
    // Three lines name the south button of port 1; the controller line decides, although another
    // comes after it.
    EXPECT_EQ(buttons.maps, (QHash<QString, QString>{{"1|south_button", "action_key_return"}}));
    EXPECT_FALSE(buttons.fillNone);
}

TEST_F(OwnSettingsFiles, AWrittenCommonFileLoadedAndSavedAgainKeepsItsBytes)
{
    ButtonModel buttons;
    CommonPage page = LoadCommon(kTyped, buttons);
    buttons.port = 0;
    buttons.SetAction(TargetIndex(u"lstick_up"), "action_key_cursor_up");
    buttons.fillNone = true;
    // Taken after the edits, so the comparison is between two saves and not with the typed text,
    // whose heads, spacing and letter case a save changes.
    const QByteArray first = BytesOf(CommonLines(page, buttons, "Quest"));

    ButtonModel again;
    // These lines end with an empty entry from the final line ending; it must not grow into
    // another blank line on the second save.
    const CommonPage reread = LoadCommon(LinesOf(first), again);
    EXPECT_TRUE(again.fillNone);
    EXPECT_EQ(BytesOf(CommonLines(reread, again, "Quest")), first);
    EXPECT_TRUE(
        first.startsWith("#! Your own settings for Quest: used alone and online.\r\n#! (Pelloquin: "
                         "right-click the game > My own settings for this game...)\r\n# my notes\r\n"));
    EXPECT_TRUE(
        first.contains("\r\n\r\n#! Common settings\r\nzoom = 2\r\nkeyboard_key_f12 = action_menu\r\n"));
}

TEST_F(OwnSettingsFiles, FilledButtonsAreNotReadBackAsThePersonsOwn)
{
    ButtonModel buttons;
    buttons.SetAction(TargetIndex(u"south_button"), "action_key_space");
    buttons.fillNone = true;
    const QStringList written = CommonLines({}, buttons, "");
    // Makes sure the filling was really written; otherwise the empty action found after loading
    // would prove nothing.
    ASSERT_TRUE(written.contains("joystick_port_1_controller_north_button = action_none"));

    ButtonModel loaded;
    LoadCommon(written, loaded);
    ASSERT_TRUE(loaded.fillNone);
    EXPECT_EQ(loaded.ActionOf(TargetIndex(u"north_button")), "") << "filled, not the person's own";
    EXPECT_EQ(loaded.ActionOf(TargetIndex(u"south_button")), "action_key_space");

    // Unticking the box and saving takes the filling away.
    loaded.fillNone = false;
    // Had loading stored the filled buttons as entries, they would be written here again with the
    // box off.
    const QStringList unticked = CommonLines({}, loaded, "");
    EXPECT_FALSE(unticked.join('\n').contains("action_none"));
    EXPECT_FALSE(unticked.contains(QString(kFillNoneLine)));
    ButtonModel last;
    LoadCommon(unticked, last);
    EXPECT_FALSE(last.fillNone);
}

TEST_F(OwnSettingsFiles, OneDoesNothingNeitherTicksTheBoxNorSilencesTheRest)
{
    ButtonModel buttons;
    buttons.SetAction(TargetIndex(u"west_button"), "action_none");
    const QStringList written = CommonLines({}, buttons, "");
    ButtonModel loaded;
    LoadCommon(written, loaded);
    // An action_none without the filling switched on is the person's choice: it must not be taken
    // as a sign that the box was ticked, and it has to come back as an entry.
    EXPECT_FALSE(loaded.fillNone);
    EXPECT_EQ(loaded.ActionOf(TargetIndex(u"west_button")), "action_none");
    EXPECT_EQ(CommonLines({}, loaded, "").filter("action_none").size(), 2)
        << "its controller and CD32 lines only";
}

TEST_F(OwnSettingsFiles, ADoesNothingOnAButtonTheGameSetsSurvivesTheFilling)
{
    ButtonModel buttons;
    buttons.SetGameMaps({{"1|east_button", "action_joy_1_2nd_button"}});
    buttons.SetAction(TargetIndex(u"east_button"), "action_none");
    buttons.fillNone = true;
    ButtonModel loaded;
    // The loading model doesn't know the game's buttons yet, so the person's action_none has to be
    // told from the filled ones by the lines alone. The game's map is set afterwards, and the
    // entry must outlast that too.
    LoadCommon(CommonLines({}, buttons, ""), loaded);
    loaded.SetGameMaps({{"1|east_button", "action_joy_1_2nd_button"}});
    EXPECT_EQ(loaded.ActionOf(TargetIndex(u"east_button")), "action_none");
    EXPECT_EQ(loaded.ActionOf(TargetIndex(u"north_button")), "");
}

TEST_F(OwnSettingsFiles, ListFilesKeepCommentsAndNameUnsafeKeys)
{
    const QStringList lines = {"#! Custom settings for every game: only when playing online.", "# mine", "",
        "[x]", "Zoom = Full", "floppy_drive_speed = 0", "cpu = 68020", "=odd", "zoom = auto"};
    const ListPage online = LoadList(lines, true);
    EXPECT_EQ(online.other, QStringList({"# mine", "[x]", "=odd"}));
    // Both zoom lines stay, and unsafe settings are rows as well: `unsafe` only names them, it
    // doesn't take them out.
    EXPECT_EQ(online.rows.size(), 4);
    EXPECT_EQ(online.unsafe, QStringList({"floppy_drive_speed", "cpu"}));
    EXPECT_EQ(UnsafeMessage(online.unsafe),
        "These settings in the file can make an online game go out of sync: floppy_drive_speed, "
        "cpu\n\nOnline "
        "games leave them out. Remove them here, or move them to Settings for playing alone.");
    // Playing alone can't go out of sync, so the same lines raise no warning.
    EXPECT_TRUE(LoadList(lines, false).unsafe.isEmpty());

    // Keys and values are trimmed on writing, and a row whose key is blank is left out, whatever
    // its value.
    EXPECT_EQ(ListLines(online.other, {{" zoom ", " full "}, {"  ", "x"}}, "Quest", true),
        QStringList(
            {"#! Your own settings for Quest: only when playing online (settings that can't put it out "
             "of sync).",
                "# mine", "[x]", "=odd", "zoom = full"}));
    EXPECT_EQ(ListLines({}, {}, "", false),
        QStringList({"#! Custom settings for every game: only when playing alone."}));
}

TEST_F(OwnSettingsFiles, TypedLinesAreAcceptedOrRefusedPerPage)
{
    struct Case {
        const char* text;
        Page page;
        const char* key;
        const char* value;
        const char* refusalStart;
    };
    // The first "=" divides the line, so "a = b = c" gives a and "b = c". The key is lowered and
    // the value keeps its letter case. An empty value is accepted but an empty key is not. cpu
    // passes on the page for playing alone and is refused on the other two, each with its own
    // reason.
    const Case cases[] = {
        {" Zoom = Full ", Page::Alone, "zoom", "Full", ""},
        {"a = b = c", Page::Alone, "a", "b = c", ""},
        {"a =", Page::Alone, "a", "", ""},
        {"x", Page::Alone, "", "", "Type a line like:  setting = value"},
        {"=5", Page::Common, "", "", "Type a line like:  setting = value"},
        {"", Page::Online, "", "", "Type a line like:  setting = value"},
        {"cpu = 68000", Page::Alone, "cpu", "68000", ""},
        {"cpu = 68000", Page::Online, "", "",
            "cpu can make an online game go out of sync, so it can't be used online."},
        {"CPU = 68000", Page::Common, "", "",
            "cpu can make an online game go out of sync, so it can't be used here (Common settings are used "
            "online too)."},
        {"joystick_port_3_controller_a = x", Page::Online, "joystick_port_3_controller_a", "x", ""},
    };
    for (const Case& c : cases) {
        // The first flag is whether the page's settings reach online games, which makes unsafe
        // keys refused; the second picks the wording, since Common settings are used online
        // without being the online page.
        const Typed typed = CheckTyped(QString::fromUtf8(c.text), UsedOnline(c.page), c.page == Page::Online);
        // Every text starts with an empty one, so an accepted line needs the exact comparison in
        // the other branch.
        if (*c.refusalStart)
            EXPECT_TRUE(typed.refusal.startsWith(QString::fromUtf8(c.refusalStart)))
                << c.text << " " << typed.refusal.toStdString();
        else
            EXPECT_EQ(typed.refusal, QString()) << c.text;
        if (typed.refusal.isEmpty()) {
            EXPECT_EQ(typed.key, QLatin1String(c.key));
            EXPECT_EQ(typed.value, QLatin1String(c.value));
        }
    }
}

TEST(OwnSettingsWords, WhatIsDescribesKnownKeysAndOwnButtons)
{
    EXPECT_EQ(WhatIs("FULLSCREEN"), "1 = full screen, 0 = window");
    EXPECT_EQ(WhatIs("keyboard_key_a"), "A key on your keyboard does an Amiga action");
    EXPECT_EQ(WhatIs("joystick_port_1_controller_south_button"), "A controller button does an Amiga action");
    // "_controller_" alone is not enough: without the joystick port in front, the key is unknown
    // and gets an empty description.
    EXPECT_EQ(WhatIs("_controller_x"), "");
    EXPECT_EQ(WhatIs("nothing_known"), "");
}

} // namespace
