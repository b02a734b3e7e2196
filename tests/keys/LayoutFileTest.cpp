#include "keys/LayoutFile.h"
#include "core/LocalDB.h"
#include "keys/LayoutKeys.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"

#include "support/Printers.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace Keys;

const QByteArray kDefaultFile
    = "[device]\r\ntype = keyboard\r\nattached = 1\r\n\r\n[amiga]\r\nkey_up = up\r\n"
      "key_down = down\r\nkey_left = left\r\nkey_right = right\r\nkey_rctrl = 1\r\n"
      "key_ralt = 2\r\n\r\n[cd32]\r\nkey_up = up\r\nkey_down = down\r\nkey_left = left\r\n"
      "key_right = right\r\nkey_c = red\r\nkey_x = blue\r\nkey_d = green\r\n"
      "key_s = yellow\r\nkey_return = play\r\nkey_z = rewind\r\nkey_a = forward\r\n";

int Action(const char* section, const char* value)
{
    return LayoutActionIndex(QString::fromLatin1(section), QString::fromLatin1(value));
}

int Key(const char* name)
{
    return LayoutKeyIndex(QString::fromLatin1(name));
}

QByteArray Resaved(const QByteArray& bytes)
{
    const LayoutContent content = ParseLayout(bytes);
    return LayoutFileText(content, content.keys);
}

// The file saved after one action took the key (the key's name; "" for none).
QByteArray SavedWith(const QByteArray& bytes, int action, const char* key)
{
    const LayoutContent loaded = ParseLayout(bytes);
    LayoutContent now = loaded;
    now.keys[action] = *key ? Key(key) : -1;
    return LayoutFileText(now, loaded.keys);
}

TEST(LayoutTables, KeysAndActions)
{
    EXPECT_EQ(LayoutKeyCount(), 87);
    EXPECT_EQ(LayoutActionCount(), 25);
    EXPECT_EQ(Key("ralt"), 45);
    EXPECT_EQ(Key("RCTRL"), 41);
    EXPECT_EQ(Key("backquote"), 76);
    EXPECT_EQ(Key("f10"), 86);
    for (const char* foreign :
        {"kp_enter", "kp_plus", "kp_minus", "kp_multiply", "kp_divide", "kp_period", "capslock"})
        EXPECT_EQ(Key(foreign), -1) << foreign;
    EXPECT_EQ(Action("cd32", "up"), 6);
    EXPECT_EQ(Action("AMIGA", "Pause"), 20);
    EXPECT_EQ(Action("amiga", "red"), -1);
    // Every key has a code of its own, so a pressed key is never taken for another.
    for (int i = 0; i < LayoutKeyCount(); ++i) {
        EXPECT_FALSE(QString::fromLatin1(LayoutKeyAt(i).name).contains('_')) << LayoutKeyAt(i).name;
        EXPECT_EQ(LayoutKeyOfCode(LayoutKeyAt(i).code), i) << LayoutKeyAt(i).name;
    }
    EXPECT_EQ(LayoutKeyOfCode(kEscapeCode), -1);
    EXPECT_EQ(LayoutKeyOfCode(96), -1) << "keypad Enter is not Return";
}

TEST(LayoutTables, ToolkitKeysWithoutScanCodes)
{
    struct Case {
        int qtKey;
        bool keypad;
        const char* key; // nullptr: none of the table
    };
    const Case cases[] = {
        {Qt::Key_A, false, "a"},
        {Qt::Key_7, false, "7"},
        {Qt::Key_7, true, "kp7"},
        {Qt::Key_F10, false, "f10"},
        {Qt::Key_F11, false, nullptr},
        {Qt::Key_AltGr, false, "ralt"},
        {Qt::Key_Control, false, "lctrl"},
        {Qt::Key_Return, false, "return"},
        {Qt::Key_Enter, true, nullptr},
        {Qt::Key_Minus, true, nullptr},
        {Qt::Key_QuoteLeft, false, "backquote"},
    };
    for (const Case& c : cases) {
        const int code = InputCodeOfQtKey(c.qtKey, c.keypad);
        EXPECT_EQ(code < 0 ? -1 : LayoutKeyOfCode(code), c.key ? Key(c.key) : -1) << c.qtKey;
    }
    EXPECT_EQ(InputCodeOfQtKey(Qt::Key_Escape, false), kEscapeCode);
}

TEST(LayoutFile, NewLayoutWritesTheDefaultFile)
{
    const LayoutContent content = DefaultLayout();
    EXPECT_EQ(LayoutFileText(content, content.keys), kDefaultFile);
    EXPECT_EQ(Resaved(kDefaultFile), kDefaultFile);
    EXPECT_FALSE(content.HasSpecialKey());
}

// A file saved without a change keeps every byte; one without a head gets the "[device]" head, one
// without a section gets it at its end, each with the file's own line ending.
TEST(LayoutFile, ReadingAndWritingBack)
{
    struct Case {
        const char* name;
        QByteArray given;
        QByteArray written;
    };
    const QByteArray head = "[device]\r\ntype = keyboard\r\nattached = 1\r\n";
    const QByteArray whole = "  # top\r\n[device]\r\n  type = keyboard  \r\n\r\n[amiga]\r\n; joy\r\n\r\n  "
                             "key_a = 1\r\n[other]\r\nx = 1\r\n\r\n[cd32]\r\nkey_b = red\r\n\r\n";
    const Case cases[] = {
        {"letter case and other line ends", "[Amiga]\nKEY_A=Up\r[ cd32 ]\r\nkey_b =RED",
            "[device]\ntype = keyboard\nattached = 1\n\n[Amiga]\nKEY_A=Up\r[ cd32 ]\r\nkey_b =RED"},
        {"foreign content stays where it is", whole, whole},
        {"keys the window does not offer are kept",
            "[amiga]\r\nkey_capslock = up\r\nkey_kp_enter = 1\r\n=up\r\n# key_a = up\r\nkey_b = 2\r\n",
            head
                + "\r\n[amiga]\r\nkey_capslock = up\r\nkey_kp_enter = 1\r\n=up\r\n# key_a = up\r\nkey_b = "
                  "2\r\n\r\n[cd32]\r\n"},
        {"a second line for a key stays", "[amiga]\r\nkey_a = 1\r\nkey_a = fire\r\nkey_a = 1\r\n",
            head + "\r\n[amiga]\r\nkey_a = 1\r\nkey_a = fire\r\nkey_a = 1\r\n\r\n[cd32]\r\n"},
        {"two amiga headers stay", "[amiga]\nkey_a = up\n[cd32]\nkey_b = red\n[amiga]\nkey_c = down\n",
            "[device]\ntype = keyboard\nattached = 1\n\n[amiga]\nkey_a = up\n[cd32]\nkey_b = red\n[amiga]\n"
            "key_c = down\n"},
        {"a header with a comment after it is none", "[amiga]\nkey_a = up\n[cd32] ; pad\nkey_b = red",
            "[device]\ntype = keyboard\nattached = 1\n\n[amiga]\nkey_a = up\n[cd32] ; pad\nkey_b = red\n\n"
            "[cd32]\n"},
        {"bytes that are not UTF-8",
            "[device]\r\nname = caf\xe9\r\n[amiga]\r\n# \xff\xfe\r\nkey_\xc3\x28 = up\r\n",
            "[device]\r\nname = caf\xe9\r\n[amiga]\r\n# \xff\xfe\r\nkey_\xc3\x28 = up\r\n\r\n[cd32]\r\n"},
        {"an empty file", "", head + "\r\n[amiga]\r\n\r\n[cd32]\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resaved(c.given), c.written) << c.name;
}

// One binding changed: its line takes the new key with the line's own ending, and every other line
// stays byte for byte, second lines of other actions, other keys' lines and bytes that are not UTF-8
// among them.
TEST(LayoutFile, AChangedBindingChangesItsLineOnly)
{
    struct Case {
        const char* name;
        QByteArray given;
        QByteArray from; // the line of amiga's Up, which becomes `to` once Up is W
        QByteArray to;
    };
    const Case cases[] = {
        {"CR LF, with second lines of other actions",
            "[device]\r\ntype = keyboard\r\n\r\n[amiga]\r\nkey_a = 1\r\nkey_a = 1\r\nkey_b = 1\r\nkey_up = "
            "up\r\nkey_a = fire\r\n\r\n[cd32]\r\nkey_up = up\r\nkey_up = up\r\n",
            "key_up = up\r\nkey_a = fire", "key_w = up\r\nkey_a = fire"},
        {"bytes that are not UTF-8",
            "[device]\nname = caf\xe9\n[amiga]\n# \xff\xfe\nkey_\xc3\x28 = 1\nKEY_UP=Up\n"
            "key_\xff = down\n[cd32]\n\xc0\n",
            "KEY_UP=Up\n", "key_w = up\n"},
        {"mixed line endings, the line last without one",
            "[device]\r\ntype = keyboard\n[cd32]\rkey_c = red\r\n[amiga]\n  key_up  =  up  ",
            "  key_up  =  up  ", "key_w = up"},
        {"CR alone", "[device]\r[amiga]\rkey_up = up\r; joy\r[cd32]\r", "key_up = up\r", "key_w = up\r"},
        {"the line in a second part",
            "[device]\n[amiga]\nkey_a = 1\n[cd32]\n[amiga]\nkey_up = up\nkey_b = 2\n", "key_up = up\n",
            "key_w = up\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.given.count(c.from), 1) << c.name;
        QByteArray expected = c.given;
        expected.replace(c.from, c.to);
        EXPECT_EQ(SavedWith(c.given, Action("amiga", "up"), "w"), expected) << c.name;
        EXPECT_EQ(ParseLayout(expected).keys[Action("amiga", "up")], Key("w")) << c.name;
    }
}

TEST(LayoutFile, FirstLineForAnActionWinsAndSpecialKeysAreSeen)
{
    const LayoutContent content = ParseLayout("[amiga]\nkey_a = up\nkey_b = up\nkey_p = pause\n");
    EXPECT_EQ(content.keys[Action("amiga", "up")], Key("a"));
    EXPECT_EQ(content.keys[Action("amiga", "1")], -1);
    EXPECT_TRUE(content.HasSpecialKey());
}

// Clearing an action takes its lines away, so that a second line never gives it a key again; a key
// written anew takes the place of the section's lines that set nothing with it.
TEST(LayoutFile, ExtraKeysOfAChangedOrClearedActionAreDropped)
{
    const QByteArray given
        = "[device]\r\n[amiga]\r\nkey_a = up\r\nkey_b = up\r\nkey_capslock = up\r\nkey_c = "
          "1\r\nkey_d = 1\r\n# key_e = up\r\nkey_x = fire\r\nkey_x\r\n[cd32]\r\nkey_x = red\r\n";
    EXPECT_EQ(SavedWith(given, Action("amiga", "up"), ""),
        "[device]\r\n[amiga]\r\nkey_c = 1\r\nkey_d = 1\r\n# key_e = up\r\nkey_x = fire\r\nkey_x\r\n[cd32]\r\n"
        "key_x = red\r\n");
    EXPECT_EQ(SavedWith(given, Action("amiga", "1"), "x"),
        "[device]\r\n[amiga]\r\nkey_a = up\r\nkey_b = up\r\nkey_capslock = up\r\nkey_x = 1\r\n# key_e = "
        "up\r\n[cd32]\r\nkey_x = red\r\n");
}

// An action given a key that no line gives gets its line at the end of its section's first part, before
// the part's closing blank lines; a missing section comes at the end.
TEST(LayoutFile, AKeyNoLineGaveIsAdded)
{
    const QByteArray given
        = "[device]\n\n[amiga]\nkey_a = up\n; joy\n\n\n[other]\nx = 1\n[amiga]\nkey_b = 2\n";
    EXPECT_EQ(SavedWith(given, Action("amiga", "pause"), "p"),
        "[device]\n\n[amiga]\nkey_a = up\n; joy\nkey_p = pause\n\n\n[other]\nx = 1\n[amiga]\nkey_b = "
        "2\n\n[cd32]\n");
    EXPECT_EQ(SavedWith(given, Action("cd32", "red"), "c"), given + "\n[cd32]\nkey_c = red\n");
    EXPECT_EQ(SavedWith("[device]", Action("amiga", "1"), "f1"),
        "[device]\r\n\r\n[amiga]\r\nkey_f1 = 1\r\n\r\n[cd32]\r\n");
}

TEST(LayoutFile, NameRules)
{
    struct Case {
        const char* name;
        const char* problem;
    };
    const Case cases[] = {
        {"", "Give the layout a name first."},
        {"a/b", "The name can't have any of these: \\ / : * ? < > | \""},
        {"a\"b", "The name can't have any of these: \\ / : * ? < > | \""},
        {"a\tb", "The name can't have any of these: \\ / : * ? < > | \""},
        {"keyboard", "Choose another name."},
        {"-pad", "Choose another name."},
        {"CON", "Choose another name."},
        {"nul.keys", "Choose another name."},
        {"Com1", "Choose another name."},
        {"Pad.", "The name can't end with a dot or a blank."},
        {"Pad ", "The name can't end with a dot or a blank."},
        {"aux .ini", "Choose another name."},
        {"Keyboard 2", ""},
        {"a-b", ""},
        {"Console", ""},
        {"COM10", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutNameProblem(QString::fromUtf8(c.name)), QString::fromUtf8(c.problem)) << c.name;
}

TEST(LayoutFile, Clashes)
{
    LayoutContent content = EmptyLayout();
    EXPECT_EQ(LayoutClash(content.keys), QString());
    content.keys[Action("amiga", "up")] = Key("a");
    content.keys[Action("cd32", "up")] = Key("a");
    EXPECT_EQ(LayoutClash(content.keys), QString()) << "a key may serve both sections";
    content.keys[Action("amiga", "1")] = Key("a");
    content.keys[Action("amiga", "pause")] = Key("a");
    EXPECT_EQ(LayoutClash(content.keys), QStringLiteral("A is used for both Up and Fire button."));
}

TEST(LayoutFile, FilesOnDisk)
{
    ProgramFolder folder;
    const QString path = folder.File("Pad.ini");
    LayoutContent content;
    EXPECT_EQ(ReadLayoutFile(path, content), LayoutRead::Missing);
    QDir().mkpath(folder.File("Dir.ini"));
    EXPECT_EQ(ReadLayoutFile(folder.File("Dir.ini"), content), LayoutRead::Missing);

    EXPECT_EQ(LayoutPath(folder.Path(), "pad"), folder.File("pad.ini"));
    EXPECT_EQ(WriteLayoutFile(path, kDefaultFile), QString());
    EXPECT_EQ(LayoutPath(folder.Path(), "pad"), path) << "the layout Pad, whatever the letter case";
    EXPECT_EQ(LayoutPath(folder.Path(), "Pad"), path);
    EXPECT_EQ(folder.Read("Pad.ini"), kDefaultFile);
    EXPECT_EQ(ReadLayoutFile(path, content), LayoutRead::Read);
    EXPECT_EQ(content.keys, DefaultLayout().keys);

    // A write that cannot finish (a full disk) leaves the old file whole.
    QString error;
    {
        FileSizeLimitScope full(16);
        error = WriteLayoutFile(path, "[amiga]\r\nkey_a = up\r\nkey_b = down\r\n");
    }
    EXPECT_NE(error, QString());
    EXPECT_EQ(folder.Read("Pad.ini"), kDefaultFile);

    // A file that opens but cannot be read.
    ASSERT_TRUE(QFile::link("/proc/self/mem", folder.File("Bad.ini")));
    EXPECT_EQ(ReadLayoutFile(folder.File("Bad.ini"), content), LayoutRead::Failed);
    EXPECT_EQ(content.keys, EmptyLayout().keys);

    // A file far larger than a layout is refused before it is read, and the message names it.
    QFile huge(folder.File("Huge.ini"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(299LL * 1024 * 1024));
    huge.close();
    ASSERT_EQ(ReadLayoutFile(path, content), LayoutRead::Read);
    QString failure;
    EXPECT_EQ(ReadLayoutFile(folder.File("Huge.ini"), content, &failure), LayoutRead::Failed);
    EXPECT_EQ(failure, "Huge.ini was not read: it is larger than 1 MB");
    EXPECT_EQ(content.keys, EmptyLayout().keys);
}

// A layout whose name leads to a FIFO or a device is refused at once, and said to be no regular file,
// not taken for "no layout"; a save leaves it as it is.
TEST(LayoutFile, ALayoutThatIsNotARegularFileIsRefused)
{
    ProgramFolder folder;
    const QString fifo = folder.File("Piped.ini");
    ASSERT_TRUE(MakeFifo(fifo));
    ASSERT_TRUE(QFile::link("/dev/null", folder.File("Off.ini")));
    for (const QString name : {"Piped.ini", "Off.ini"}) {
        SCOPED_TRACE(name.toStdString());
        LayoutContent content;
        QString failure;
        LayoutRead read = LayoutRead::Read;
        EXPECT_TRUE(EndsInTime([&] { read = ReadLayoutFile(folder.File(name), content, &failure); }, {fifo}));
        EXPECT_EQ(read, LayoutRead::Failed);
        EXPECT_EQ(failure, name + " is not a regular file");
        EXPECT_EQ(content.keys, EmptyLayout().keys);
    }
    EXPECT_EQ(WriteLayoutFile(fifo, kDefaultFile), "it is not a regular file");
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

// A layout the program saves is one it reads again: at the limit it is saved, past it refused.
TEST(LayoutFile, ALayoutIsSavedOnlyWhereItCanBeReadAgain)
{
    ProgramFolder folder;
    const QString path = folder.File("Big.ini");
    QByteArray text = kDefaultFile;
    text += "; " + QByteArray(LocalDB::kSmallFileMost - text.size() - 4, 'x') + "\r\n";
    ASSERT_EQ(text.size(), LocalDB::kSmallFileMost);
    EXPECT_EQ(WriteLayoutFile(path, text), QString());
    LayoutContent content;
    EXPECT_EQ(ReadLayoutFile(path, content), LayoutRead::Read);
    EXPECT_EQ(content.keys, DefaultLayout().keys);

    EXPECT_EQ(WriteLayoutFile(path, text + "x"), "it would be larger than 1 MB, too large to be read again");
    EXPECT_EQ(folder.Read("Big.ini"), text);
}

} // namespace
