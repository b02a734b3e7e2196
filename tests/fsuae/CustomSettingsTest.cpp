/*
 * Checks how the custom settings text is read, saved and filtered for online play. The file tests
 * set up their own FsuaeFolder, put bytes at kCustomFile or save through SaveCustomText, and then
 * compare CustomText, CustomLines and the stored bytes. The failure tests put a write fault, a
 * folder, an oversized or unreadable file or a FIFO in the way, and look at both the result and
 * what is left on disk. OnlineSafe and OnlineLines work on plain strings and need no folder.
 */
#include "fsuae/CustomSettings.h"
#include "core/LocalDB.h"
#include "support/FsuaeFolder.h"
#include "support/PermissionCases.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

const QString kCustomFile = QStringLiteral("UserData/custom-settings.txt");

TEST(OnlineSafe, KeysAndPrefixes)
{
    struct Case {
        const char* key;
        bool expected;
    };
    // Case and outer blanks do not matter. A prefix must be there in full: "keyboard_key_" passes
    // with nothing after it, "keyboard_key" fails. Ports 1 and 7 pass when "_controller_" follows
    // the number, while 8 and 10 fail, so the "1" in "10" is not taken for port 1.
    const Case cases[] = {
        {"fullscreen", true},
        {"  FullScreen  ", true},
        {"automatic_input_grab", true},
        {"audio_buffer_target_size", true},
        {"monitor", true},
        {"keyboard_key_", true},
        {"keyboard_key_space", true},
        {"KEYBOARD_KEY_A", true},
        {"keyboard_key", false},
        {"joystick_port_1_controller_a_button", true},
        {"joystick_port_7_controller_", true},
        {"joystick_port_8_controller_a_button", false},
        {"joystick_port_10_controller_a_button", false},
        {"joystick_port_0_mode", false},
        {"joystick_port_0", false},
        {"chip_memory", false},
        {"audio_frequency", false},
        {"fullscreenx", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::OnlineSafe(QString::fromUtf8(c.key)), c.expected) << c.key;
}

TEST(OnlineSafe, OnlineLinesKeepsSafeLinesUnchanged)
{
    // Three of these nine lines stay. A line that is commented out, has an empty key or has no "="
    // is dropped even where a safe name such as zoom stands in it; the other two go because
    // OnlineSafe refuses their keys.
    const QStringList lines{
        "  FullScreen = 1 ",
        "VOLUME=50",
        "# volume = 10",
        "; zoom = 2",
        "= zoom",
        "zoom",
        "chip_memory = 2048",
        "keyboard_key_f = action_none",
        "joystick_port_0 = Pad",
    };
    const QStringList copy = lines;
    EXPECT_EQ(FSUAE::OnlineLines(lines),
        QStringList({"  FullScreen = 1 ", "VOLUME=50", "keyboard_key_f = action_none"}));
    EXPECT_EQ(lines, copy);
    EXPECT_TRUE(FSUAE::OnlineLines({}).isEmpty());
}

TEST(CustomSettings, CustomLinesCountSettingsAndSectionLines)
{
    FsuaeFolder folder;
    EXPECT_EQ(FSUAE::CustomText(), QString());
    EXPECT_TRUE(FSUAE::CustomLines().isEmpty());

    // Lines are trimmed first, so an indented "#" still makes a comment. Blank lines and those
    // beginning with "#" or ";" do not count, but a section line and a line without "=" do.
    folder.Write(kCustomFile,
        "  zoom = 640x400  \r\n"
        "\n"
        "   # a comment\r"
        ";old = 1\n"
        "#! written by the window\r\n"
        "[section]\n"
        "no equals sign");
    EXPECT_EQ(FSUAE::CustomLines(), QStringList({"zoom = 640x400", "[section]", "no equals sign"}));

    folder.Write(kCustomFile, "\r\n  # only\r;comments\n   \n");
    EXPECT_TRUE(FSUAE::CustomLines().isEmpty());
}

TEST(CustomSettings, SaveWritesCrLfAndEndsAsTheTextEnds)
{
    FsuaeFolder folder;
    struct Case {
        const char* text;
        const char* stored;
    };
    // LF, CR and CR LF each become one CR LF: "a = 1\r\n\nb = 2" holds a CR LF and then an LF, so
    // two CR LF are stored and the blank line survives. A last line without an end gets none.
    const Case cases[] = {
        {"a = 1\nb = 2\n", "a = 1\r\nb = 2\r\n"},
        {"a = 1\rb = 2", "a = 1\r\nb = 2"},
        {"a = 1\r\n\nb = 2", "a = 1\r\n\r\nb = 2"},
        {"", ""},
        {"z\u00e9ro = \u00b7", "z\xc3\xa9ro = \xc2\xb7"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FSUAE::SaveCustomText(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(folder.Read(kCustomFile), QByteArray(c.stored)) << c.text;
        // Reading gives the stored line ends, not those of the text that was passed in.
        EXPECT_EQ(FSUAE::CustomText(), QString::fromUtf8(c.stored)) << c.text;
    }
}

TEST(CustomSettings, FailedSaveIsReportedAndKeepsTheEarlierFile)
{
    FsuaeFolder folder;
    ASSERT_TRUE(FSUAE::SaveCustomText("zoom = 2\n"));
    // The fault stays set until an empty function replaces it, so it is cleared right after the
    // one save that has to fail.
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("custom-settings.txt"); });
    EXPECT_FALSE(FSUAE::SaveCustomText("volume = 1\nscale = 2\n"));
    LocalDB::SetWriteFaultForTest({});
    EXPECT_EQ(folder.Read(kCustomFile), QByteArray("zoom = 2\r\n"));

    // A folder where the file belongs cannot be written over either.
    QFile::remove(folder.File(kCustomFile));
    QDir().mkpath(folder.File(kCustomFile));
    EXPECT_FALSE(FSUAE::SaveCustomText("zoom = 3"));
    EXPECT_EQ(FSUAE::CustomText(), QString());
    EXPECT_TRUE(QFileInfo(folder.File(kCustomFile)).isDir());
}

// Custom settings that could not be read are told from missing ones and never written over: their
// lines are the person's.
TEST(CustomSettings, AFileThatCannotBeReadIsNotWrittenOver)
{
    if (!PermissionCases::RunsHere())
        return;
    // The first content is a 10-byte setting line plus kSmallFileMost semicolons, so it is 10
    // bytes over the limit though its permissions are fine. The text in `why` is checked twice:
    // alone from CustomText, and with an ending added from SaveCustomText.
    struct Case {
        const char* what;
        QByteArray content;
        bool allowed;
        const char* why;
    } const cases[] = {
        {"larger than a small file", "zoom = 2\r\n" + QByteArray(LocalDB::kSmallFileMost, ';'), true,
            "custom-settings.txt was not read: it is larger than 1 MB"},
        {"not allowed", "zoom = 2\r\n", false, "Could not read custom-settings.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FsuaeFolder folder;
        folder.Write(kCustomFile, c.content);
        if (!c.allowed) {
            ASSERT_TRUE(QFile::setPermissions(folder.File(kCustomFile), QFileDevice::Permissions()));
        }
        QString unread;
        EXPECT_EQ(FSUAE::CustomText(&unread), QString());
        EXPECT_EQ(unread, c.why);
        QString failure;
        EXPECT_FALSE(FSUAE::SaveCustomText("volume = 1\n", &failure));
        EXPECT_EQ(failure, QString(c.why) + ", so it is not written over");
        // The owner needs the read permission back before the bytes can be compared.
        QFile::setPermissions(folder.File(kCustomFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(folder.Read(kCustomFile), c.content);
    }
    FsuaeFolder folder;
    // Empty text alone does not tell a missing file from an unreadable one. The earlier value
    // shows that CustomText leaves `unread` untouched when there is no file.
    QString unread = "earlier";
    EXPECT_EQ(FSUAE::CustomText(&unread), QString());
    EXPECT_EQ(unread, "earlier") << "a missing file is no failure";
}

// Custom settings that are a FIFO give no lines at once, and a save leaves the FIFO as it is.
TEST(CustomSettings, AFifoIsNotWaitedOnNorReplaced)
{
    FsuaeFolder folder;
    QDir().mkpath(folder.DataFolder());
    const QString fifo = folder.File(kCustomFile);
    ASSERT_TRUE(MakeFifo(fifo));
    // Opening a FIFO for reading normally waits for a writer, and this test starts none. The
    // earlier value shows that CustomLines came back and its empty result was assigned.
    QStringList lines{"earlier"};
    EXPECT_TRUE(EndsInTime([&] { lines = FSUAE::CustomLines(); }, {fifo}));
    EXPECT_EQ(lines, QStringList());
    EXPECT_FALSE(FSUAE::SaveCustomText("chip_memory = 1024"));
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

} // namespace
