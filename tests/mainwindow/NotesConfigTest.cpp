// The notes drawn from a game's configuration text: each paragraph from a small text made here, the
// picture note, the own settings files, and how the notes area's text is put together.

#include "fsuae/ConfigText.h"
#include "mainwindow/gamepage/ConfigNotes.h"
#include "mainwindow/gamepage/PlainFileName.h"

#include "support/FsuaeFolder.h"
#include "support/Printers.h"

#include <QApplication>
#include <QDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Most tests here run a table: a row holds a small configuration text and the exact wording or
// offsets it must give, and the loop hands it to one function and compares. Paragraphs and
// GameLookNote turn settings into sentences, ConfigValues, ConfigBase and IsPlain cover the
// reading of keys and names beneath them, and Compose joins finished pieces and reports where the
// coloured parts lie. The rows share no state, so their order is free. Two tests need more than
// text: the line break test lays the note out with the application's font, and the own settings
// test writes real files into a temporary program folder.
struct ParagraphCase {
    // Streamed into the failure message to name the row; it takes no part in the comparison.
    const char* what;
    const char* text;
    bool rumbleOn;
    // The whole expected result, with a blank line between paragraphs; an empty string means the
    // text earns no note at all.
    const char* notes;
};

TEST(NotesConfig, EachKindOfNoteFromItsLines)
{
    // The disk count comes from the highest image index, not from the number of lines:
    // floppy_image_1 alone gives 2 disks, and floppy_image_19 would give 20 but stops at F12. Keys
    // match in any case and a later line wins, so ntsc_mode = 1 followed by NTSC_MODE = 0 gives
    // nothing. Zoom counts by being present, even as 0. Commented settings are skipped, except
    // that rumble is read from "# rumble = watch" lines, where a repeated description is said
    // once. The last row lists its keys backwards to show that paragraphs keep a fixed order.
    const ParagraphCase cases[] = {
        {"one floppy", "floppy_image_0 = a.adf\n", true, ""},
        {"two floppies", "floppy_image_0 = a.adf\nfloppy_image_1 = b.adf\n", true,
            "Disks: use the sequence Ctrl+F1 to Ctrl+F2 to insert the corresponding disk image (1 to 2) into "
            "drive DF0:"},
        {"twenty floppies capped at 12", "floppy_image_19 = t.adf\n", true,
            "Disks: use the sequence Ctrl+F1 to Ctrl+F12 to insert the corresponding disk image (1 to 12) "
            "into "
            "drive DF0:"},
        {"ntsc on then off", "ntsc_mode = 1\nNTSC_MODE = 0\n", true, ""},
        {"ntsc", "ntsc_mode = 1\n", true,
            "Runs in NTSC mode. Online, type !\u2060NTSC or !\u2060PAL in the chat (Tab) to switch the "
            "server's frame rate."},
        {"jit, value trimmed", "jit_compiler = 1   \r\n", true,
            "Uses the JIT compiler: not available on ARM computers, and online it goes out of sync with "
            "players "
            "who have it."},
        {"zoom whatever the value", "zoom = 0\n", true,
            "This configuration sets its own zoom (your Zoom option is not used)."},
        {"silent floppy", "floppy_drive_volume = 0\n", true,
            "Floppy drive sounds are off in this configuration."},
        {"loud floppy", "floppy_drive_volume = 20\n", true, ""},
        {"commented settings", "# ntsc_mode = 1\n#zoom=1\n", true, ""},
        {"keys", "keyboard_key_ctrl_f1 = action_drive_0_insert_floppy_0\nkeyboard_key_p = action_pause\n",
            true, "Keyboard keys:\nCtrl + F1 = drive_0_insert_floppy_0\nP = pause"},
        {"buttons",
            "joystick_port_1 = mouse\njoystick_port_1_mode = joystick\njoystick_port_1_autofire = 1\n", true,
            "Controller buttons:\njoystick port 1 autofire = 1"},
        {"rumble without descriptions", "# rumble = watch 0x100 1 # \n#rumble=watch 0x200 2\n", true,
            "Rumble: your controller vibrates when things happen in the game. Xbox-type controllers."},
        {"rumble descriptions once, off",
            "# rumble = watch 0x100 1 # you are hit\n# rumble = watch 0x104 1 # you are hit\n"
            "# rumble = watch 0x108 1 # a bomb explodes\n# rumble = shake # never\n",
            false,
            "Rumble: your controller vibrates - you are hit, a bomb explodes. (Off: turn on Rumble in games "
            "on "
            "the Options page.) Xbox-type controllers."},
        {"no known key", "amiga_model = A500\nfoo = bar\n", true, ""},
        {"in their order", "zoom = 1\nntsc_mode = 1\nfloppy_image_1 = b\n", true,
            "Disks: use the sequence Ctrl+F1 to Ctrl+F2 to insert the corresponding disk image (1 to 2) into "
            "drive DF0:\n\nRuns in NTSC mode. Online, type !\u2060NTSC or !\u2060PAL in the chat (Tab) to "
            "switch the "
            "server's frame rate.\n\nThis configuration sets its own zoom (your Zoom option is not used)."},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run shows all
    // the rows that a wording change breaks.
    for (const ParagraphCase& c : cases)
        EXPECT_EQ(
            ConfigNotes::Paragraphs(QString::fromUtf8(c.text), c.rumbleOn, {}), QString::fromUtf8(c.notes))
            << c.what;
}

// The chat commands of the NTSC note stay whole at every width of the notes area and every text size:
// no line ends at a "!", and the note reads as its words when copied out of the area.
TEST(NotesConfig, TheChatCommandsNeverSplitFromTheirExclamationMark)
{
    // This text gives a single paragraph, which the loop below relies on: the document then has
    // one block, and line offsets in that block are also offsets in the note.
    const QString note = ConfigNotes::Paragraphs(QStringLiteral("ntsc_mode = 1\n"), true, {});
    for (const int points : {8, 9, 10, 11, 12, 14, 16}) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QTextDocument document;
        document.setDefaultFont(font);
        document.setPlainText(note);
        // Steps by one pixel because a break falls after a given character only in a narrow band
        // of widths, which a coarser step could jump over.
        for (int width = 60; width <= 700; ++width) {
            document.setTextWidth(width);
            const QTextLayout* layout = document.firstBlock().layout();
            for (int line = 0; line < layout->lineCount(); ++line) {
                const QTextLine placed = layout->lineAt(line);
                // A wrapped line keeps the blank it was broken at, so without trimming a line
                // ending in "! " would pass the check.
                const QString text = note.mid(placed.textStart(), placed.textLength()).trimmed();
                // ASSERT stops at the first bad line; with 641 widths for each of 7 sizes, a
                // broken note would otherwise flood the output.
                ASSERT_FALSE(text.endsWith(QLatin1Char('!')))
                    << points << " pt, " << width << " px: " << text.toStdString();
            }
        }
    }
    // U+2060 is the invisible word joiner that holds "!" to its command. The note is copied first
    // because remove changes the string it is called on.
    EXPECT_TRUE(QString(note).remove(QChar(0x2060)).contains(QStringLiteral("type !NTSC or !PAL in")));
}

TEST(NotesConfig, OwnSettingsFilesAreNamed)
{
    // The members are filled in the order always, alone, online. The empty third name must add no
    // paragraph, and the empty configuration text keeps other notes out of the result.
    const ConfigNotes::OwnSettings own{QStringLiteral("Game.ini"), QStringLiteral("Game.loc"), QString()};
    EXPECT_EQ(ConfigNotes::Paragraphs(QString(), true, own),
        QStringLiteral("Your own settings are added: Game-Settings/Game.ini\n\n"
                       "Your own settings are added when you play alone: Game-Settings/Game.loc"));
}

TEST(NotesConfig, OwnSettingsAreFoundBesideTheProgramForPlainNamesOnly)
{
    FsuaeFolder folder;
    folder.Write("Game-Settings/Zorbo Quest.ini", "zoom = 1\n");
    folder.Write("Game-Settings/Zorbo Quest.net", "zoom = 1\n");
    // This file has to exist: the refused names below must come back empty because of their form,
    // not because there was nothing to find.
    folder.Write("Game-Settings/secret.ini", "zoom = 1\n");
    const ConfigNotes::OwnSettings own
        = ConfigNotes::OwnSettingsFor(FSUAE::ConfigBase(QStringLiteral("Zorbo Quest.fs-uae"), {}));
    EXPECT_EQ(own.always, QStringLiteral("Zorbo Quest.ini"));
    // No .loc file was written, so a kind of settings without a file is left empty rather than
    // given the name it would have.
    EXPECT_EQ(own.alone, QString());
    EXPECT_EQ(own.online, QStringLiteral("Zorbo Quest.net"));

    // The first name leads back to the secret.ini written above; the others cover a step up inside
    // a path, a backslash, a drive letter and a bare "..".
    for (const char* name : {"../Game-Settings/secret", "x/../secret", "a\\secret", "C:secret", ".."}) {
        const ConfigNotes::OwnSettings refused = ConfigNotes::OwnSettingsFor(QString::fromUtf8(name));
        EXPECT_TRUE(refused.always.isEmpty() && refused.alone.isEmpty() && refused.online.isEmpty()) << name;
    }
}

TEST(NotesConfig, BaseNameOfTheConfiguration)
{
    // The ending is cut whatever its case, and the game's name, the second argument, is used when
    // there is no configuration name.
    EXPECT_EQ(FSUAE::ConfigBase(QStringLiteral("Skyrace.FS-UAE"), QStringLiteral("Sky")),
        QStringLiteral("Skyrace"));
    EXPECT_EQ(FSUAE::ConfigBase(QString(), QStringLiteral("Sky")), QStringLiteral("Sky"));
}

TEST(NotesConfig, PlainFileNames)
{
    // Two dots are refused anywhere, even inside "a..b". A colon is refused after a drive letter,
    // so "C:game" fails while "1:game" passes, a digit being no drive letter.
    const std::pair<const char*, bool> cases[]
        = {{"Game", true}, {"The Game, The", true}, {"", false}, {"a/b", false}, {"a\\b", false},
            {"..", false}, {"a..b", false}, {"C:game", false}, {"D:", false}, {"1:game", true}};
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(PlainFileName::IsPlain(QString::fromUtf8(name)), plain) << name;
}

struct LookCase {
    const char* text;
    // Empty when the text sets nothing about the picture.
    const char* note;
};

TEST(NotesConfig, PictureNote)
{
    // The parts come in a fixed order, not the file's: the second row names shader, filter and
    // resolution and gets resolution, picture, shader. An empty shader reads as None, the last
    // texture_filter wins, and a value without a wording of its own, such as blur, is shown as
    // written.
    const LookCase cases[] = {
        {"line_doubling = 0\ntexture_filter = linear\n",
            "This game sets its own picture: Line doubling off, Picture Smooth. These override your Options "
            "for "
            "this game."},
        {"shader =\ntexture_filter = NEAREST\nlow_resolution = 1 \n",
            "This game sets its own picture: Low-res pixels on, Picture Sharp, Shader None. These override "
            "your "
            "Options for this game."},
        {"texture_filter = blur\ntexture_filter = linear\n",
            "This game sets its own picture: Picture Smooth. These override your Options for this game."},
        {"texture_filter = blur\n",
            "This game sets its own picture: Picture blur. These override your Options for this game."},
        {"# shader = crt\nzoom = 1\n", ""},
    };
    for (const LookCase& c : cases)
        EXPECT_EQ(ConfigNotes::GameLookNote(QString::fromUtf8(c.text)), QString::fromUtf8(c.note)) << c.text;
}

TEST(NotesConfig, ValuesOfAKeyInFileOrder)
{
    // Unlike the notes, which let the last line win, this returns each value: the key matches in
    // any case, both line endings work, values are trimmed and the commented line is skipped.
    EXPECT_EQ(FSUAE::ConfigValues(
                  QStringLiteral("Shader = a \nx=1\r\nshader=b\n# shader = c"), QStringLiteral("shader")),
        QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

struct ComposeCase {
    const char* catalogueNotes;
    const char* paragraphs;
    const char* look;
    const char* text;
    // Offsets count characters of the composed text; a lookStart of -1 means there is no picture
    // note.
    qsizetype notesStart, notesLength, lookStart;
};

TEST(NotesConfig, TheNotesAreaTextAndItsColouredRanges)
{
    // In the first row the trimmed notes, with "\r\n" made "\n", take 9 + 1 + 6 = 16 characters,
    // and the blank line adds 2, so the coloured part starts at 18. In the fourth it starts at 6
    // and spans "A\nB", a blank line and "Look.", 3 + 2 + 5 = 10, with the look at 6 + 3 + 2 = 11.
    // The accented row must give 14; counting UTF-8 bytes would give 18.
    const ComposeCase cases[] = {
        {"  Fly fast.\r\nShoot.  ", "Zoom.", "", "Fly fast.\nShoot.\n\nZoom.", 18, 5, -1},
        {"", "Zoom.", "", "Zoom.", 0, 5, -1},
        {"Fly.", "", "Look.", "Fly.\n\nLook.", 6, 5, 6},
        {"Fly.", "A\r\nB", "Look.", "Fly.\n\nA\nB\n\nLook.", 6, 10, 11},
        {"\u00c9t\u00e9 \u00e0 Z\u00fcrich", "Zoom.", "", "\u00c9t\u00e9 \u00e0 Z\u00fcrich\n\nZoom.", 14, 5,
            -1},
    };
    for (const ComposeCase& c : cases) {
        const ConfigNotes::Layout layout = ConfigNotes::Compose(
            QString::fromUtf8(c.catalogueNotes), QString::fromUtf8(c.paragraphs), QString::fromUtf8(c.look));
        EXPECT_EQ(layout.text, QString::fromUtf8(c.text)) << c.catalogueNotes;
        EXPECT_EQ(layout.notesStart, c.notesStart) << c.catalogueNotes;
        EXPECT_EQ(layout.notesLength, c.notesLength) << c.catalogueNotes;
        EXPECT_EQ(layout.lookStart, c.lookStart) << c.catalogueNotes;
        // The table has no lookLength, so it is checked by cutting the look back out of the text,
        // which needs a real start.
        if (c.lookStart >= 0) {
            EXPECT_EQ(layout.text.mid(layout.lookStart, layout.lookLength), QString::fromUtf8(c.look));
        }
    }
}

TEST(NotesConfig, LongNotesAreCutWithALineThatSaysSo)
{
    QString manyKeys;
    for (int i = 0; i < 5000; ++i)
        manyKeys += QStringLiteral("keyboard_key_f%1 = action_joy_1_fire_button\n").arg(i);
    // A single line this long stays under the line limit, so it is the character limit that must
    // cut it.
    const QString longValue = QStringLiteral("keyboard_key_q = ") + QString(100'000, QLatin1Char('x'));
    const QString longShader = QStringLiteral("shader = ") + QString(100'000, QLatin1Char('s'));
    const ConfigNotes::OwnSettings none;
    // The last row's 400 characters hold nine whole lines of 43 and the bare start of a tenth, few
    // enough to stay uncut.
    struct Case {
        const char* what;
        QString notes;
        bool cut;
    } const cases[] = {
        {"many lines", ConfigNotes::Paragraphs(manyKeys, true, none), true},
        {"one long line", ConfigNotes::Paragraphs(longValue, true, none), true},
        {"long picture note", ConfigNotes::GameLookNote(longShader), true},
        {"a few keys", ConfigNotes::Paragraphs(manyKeys.left(400), true, none), false},
    };
    const QString leftOut = QLatin1Char('\n') + ConfigNotes::kNotesLeftOut;
    for (const Case& c : cases) {
        // Newlines plus one is the number of lines; the extra one allowed is the closing line that
        // says notes were left out.
        EXPECT_LE(c.notes.count(QLatin1Char('\n')) + 1, ConfigNotes::kMostNoteLines + 1) << c.what;
        EXPECT_LE(c.notes.size(), ConfigNotes::kMostNoteChars + leftOut.size()) << c.what;
        // Compared with the flag, so a short note that carries the closing line fails just as a
        // long one without it does.
        EXPECT_EQ(c.notes.endsWith(leftOut), c.cut) << c.what;
        // An empty result would meet both limits and, in the uncut row, the ending check too.
        EXPECT_FALSE(c.notes.isEmpty()) << c.what;
    }
    // Cutting takes from the end: the heading and first key stay.
    EXPECT_TRUE(cases[0].notes.startsWith(QStringLiteral("Keyboard keys:\nF0 = joy_1_fire_button\n")));
}

} // namespace
