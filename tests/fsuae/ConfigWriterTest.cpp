#include "fsuae/ConfigWriter.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/BootRom.h"
#include "fsuae/OptionLines.h"
#include "support/FileModes.h"
#include "support/FileSizeLimit.h"
#include "support/FsuaeFolder.h"
#include "support/SpecialFiles.h"

#include "FakeRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class ConfigWriter : public testing::Test {
protected:
    // The file written for a game with the given text and no extra lines, alone.
    QByteArray Written(const QString& text, const QStringList& lines = {}, bool online = false) const
    {
        const QString file = FSUAE::WriteConfig("Game", text, lines, online);
        EXPECT_FALSE(file.isEmpty());
        return Bytes(file);
    }

    FsuaeFolder folder;
};

TEST_F(ConfigWriter, FileNames)
{
    struct Case {
        const char* name;
        bool online;
        const char* fileName;
    };
    const Case cases[] = {
        {"Zorbo Quest/II\\x", false, "Zorbo_Quest_II_x.fs-uae"},
        {"Zorbo Quest/II\\x", true, "np_Zorbo_Quest_II_x.fs-uae"},
        {"", true, "np_.fs-uae"},
        {"  Mixed Case!  ", false, "__Mixed_Case!__.fs-uae"},
        {"../../evil", false, ".._.._evil.fs-uae"},
        {"..", true, "np_...fs-uae"},
        {"/etc/passwd", false, "_etc_passwd.fs-uae"},
    };
    for (const Case& c : cases) {
        const QString file = FSUAE::WriteConfig(c.name, "x = 1", {}, c.online);
        EXPECT_EQ(file, folder.LaunchFolder() + "/" + c.fileName) << c.name;
        EXPECT_EQ(Entries(folder.LaunchFolder()), QStringList({c.fileName})) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.File("evil.fs-uae")));
    EXPECT_FALSE(QFileInfo::exists(folder.File("UserData/evil.fs-uae")));

    // A name the file system would cut short is refused: no file of another name is written. So is
    // one that names no saved-state folder of its own, as FS-UAE names that folder after the file
    // ("Save States/.." is the FS-UAE folder).
    for (const QString& name :
        {QStringLiteral("Game\0.txt"), QStringLiteral(""), QStringLiteral("."), QStringLiteral("..")}) {
        EXPECT_EQ(FSUAE::WriteConfig(name, "x = 1", {}, false), QString())
            << name.toUtf8().toPercentEncoding().toStdString();
    }
    EXPECT_EQ(Entries(folder.LaunchFolder()), QStringList({"_etc_passwd.fs-uae"}));
}

// Why no configuration was written is told: a full disk leaves no cut file behind, and a name that
// makes no file of its own, or no folder of the person's own for it, is named.
TEST_F(ConfigWriter, WhyNoFileWasWrittenIsTold)
{
    const QString target = folder.LaunchFolder() + "/Game.fs-uae";
    EXPECT_TRUE(RunWithFileSizeLimit(10, [&] {
        QString failure;
        const bool refused
            = FSUAE::WriteConfig("Game", QString(100, 'x'), {}, false, nullptr, &failure).isEmpty();
        return refused && !QFileInfo::exists(target)
            && failure == target + " could not be written whole (File too large); is the disk full?";
    }).value_or(false));
    QString failure;
    EXPECT_EQ(FSUAE::WriteConfig("..", "x = 1", {}, false, nullptr, &failure), QString());
    EXPECT_EQ(failure, "the game's name \"..\" makes no file name");
    ASSERT_TRUE(QDir(folder.LaunchFolder()).removeRecursively());
    folder.Write("UserData/Launch", "a file where the folder should be");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    folder.Write("blocked/pelloquin-" + QString::number(getuid()), "not a folder");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.File("blocked")));
    EXPECT_EQ(FSUAE::WriteConfig("Game", "x = 1", {}, false, nullptr, &failure), QString());
    EXPECT_EQ(failure, "there is no folder of your own for it");
}

TEST(ConfigNames, SafeNamePrefixAndGameKeys)
{
    EXPECT_EQ(FSUAE::SafeName(" a/b\\c d "), "_a_b_c_d_");
    EXPECT_EQ(FSUAE::SafeName("Ünïcode:*?.x"), "Ünïcode:*?.x");
    EXPECT_EQ(FSUAE::StatePrefix(true), "np_");
    EXPECT_EQ(FSUAE::StatePrefix(false), "");
    for (const char* key : {"low_resolution", "LINE_DOUBLING", "Texture_Filter", "shader", "Zoom"})
        EXPECT_TRUE(FSUAE::GameDecides(key)) << key;
    for (const char* key : {" shader", "shaders", "scanlines", "zoom_mode", ""})
        EXPECT_FALSE(FSUAE::GameDecides(key)) << key;
}

TEST_F(ConfigWriter, ClearsOnlyEarlierConfigurations)
{
    folder.Write("UserData/Launch/Old.fs-uae", "x");
    folder.Write("UserData/Launch/OTHER.FS-UAE", "x");
    folder.Write("UserData/Launch/keep.txt", "x");
    folder.Write("UserData/Launch/game.fs-uae.bak", "x");
    QDir().mkpath(folder.File("UserData/Launch/dir.fs-uae"));
    folder.Write("UserData/Launch/np_Game.fs-uae", "x");

    FSUAE::WriteConfig("Game", "a = 1", {}, false);
    EXPECT_EQ(Entries(folder.LaunchFolder()),
        QStringList({"Game.fs-uae", "dir.fs-uae", "game.fs-uae.bak", "keep.txt"}));
    FSUAE::WriteConfig("Game", "a = 1", {}, true);
    EXPECT_EQ(Entries(folder.LaunchFolder()),
        QStringList({"dir.fs-uae", "game.fs-uae.bak", "keep.txt", "np_Game.fs-uae"}));
}

// Without the launch folder the file goes into the person's private temporary folder, never into the
// shared one, and the files there stay; without that either, no file is written.
TEST_F(ConfigWriter, WithoutTheLaunchFolderOnlyThePrivateFolderIsWritten)
{
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", oldTemp);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    });
    QDir().mkpath(folder.File("shared-tmp"));
    qputenv("TMPDIR", QFile::encodeName(folder.File("shared-tmp")));
    folder.Write("shared-tmp/tmp00000000.fs-uae", "someone else's");
    folder.Write("UserData/Launch", "a file where the folder should be");
    const QString own = QStringLiteral("pelloquin-%1").arg(getuid());
    folder.Write("runtime/" + own + "/earlier.fs-uae", "an earlier file");
    // A file where the private folder should be leaves none to be had.
    folder.Write("blocked/" + own, "a file where the folder should be");
    struct Case {
        const char* runtime;
        bool written;
    } const cases[] = {{"runtime", true}, {"blocked", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.File(c.runtime)));
        const QString file = FSUAE::WriteConfig("Game", "a = 1", {}, false);
        EXPECT_EQ(file.isEmpty(), !c.written);
        if (c.written) {
            EXPECT_EQ(QFileInfo(file).path(), folder.File("runtime/" + own));
            EXPECT_EQ(Bytes(file), "a = 1\r\n");
        }
        EXPECT_EQ(Entries(folder.File("shared-tmp")), QStringList({"tmp00000000.fs-uae"}));
        EXPECT_EQ(folder.Read("shared-tmp/tmp00000000.fs-uae"), "someone else's");
        EXPECT_EQ(folder.Read("runtime/" + own + "/earlier.fs-uae"), "an earlier file");
    }
}

TEST_F(ConfigWriter, FileIsForTheUserAlone)
{
    const QString file = FSUAE::WriteConfig("Game", "a = 1", {}, true);
    EXPECT_EQ(ModeOf(file), 0600u);
    // Replacing an earlier file of the same name does not keep that file's wider permissions.
    chmod(QFile::encodeName(file).constData(), 0666);
    ASSERT_EQ(ModeOf(file), 0666u);
    FSUAE::WriteConfig("Game", "a = 2", {}, true);
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(Bytes(file), "a = 2\r\nuae_boot_rom_uae = disabled\r\n");
}

TEST_F(ConfigWriter, TargetThatCannotBeReplacedGivesNoFile)
{
    QDir().mkpath(folder.File("UserData/Launch/Game.fs-uae/inside"));
    EXPECT_EQ(FSUAE::WriteConfig("Game", "a = 1", {}, false), QString());
    EXPECT_TRUE(QFileInfo(folder.File("UserData/Launch/Game.fs-uae/inside")).isDir());

    // A link in the target's place is removed, never written through.
    folder.Write("precious.txt", "keep me");
    QFile::link(folder.File("precious.txt"), folder.File("UserData/Launch/Other.fs-uae"));
    const QString file = FSUAE::WriteConfig("Other", "a = 1", {}, false);
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_EQ(folder.Read("precious.txt"), "keep me");
}

TEST_F(ConfigWriter, GameTextLineEndings)
{
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"a = 1\nb = 2", "a = 1\r\nb = 2\r\n"},
        {"a = 1\nb = 2\n", "a = 1\r\nb = 2\r\n\r\n"},
        {"a = 1\rb = 2\r\nc = 3\n\nd", "a = 1\r\nb = 2\r\nc = 3\r\n\r\nd\r\n"},
        {"", "\r\n"},
        {"caf\u00e9 = \u00b7", "caf\xc3\xa9 = \xc2\xb7\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(QString::fromUtf8(c.text)), QByteArray(c.written)) << c.text;
}

// An online start's text is a game server's: a line of it holding a control character never reaches
// FS-UAE, which would read its key or value only up to a NUL, but a comment line keeps its tabs, as the
// rewrite of a server's text does. A game's own text alone keeps its lines.
TEST_F(ConfigWriter, AServersLineWithAControlCharacterIsLeftOut)
{
    const QString text = QStringLiteral("[fs-uae]\nhard_drive_0 = $BASE/..") + QChar(0)
        + QStringLiteral("\nuae_filesystem2") + QChar(0) + QStringLiteral(" = rw,DH1:etc:/etc,0\na = 1")
        + QChar(0x2028) + QStringLiteral("b = 2\nc =\t3\nd = 4\n#rumble\t= watch 100 b dec vib 100\n# x")
        + QChar(0x1b);
    const QByteArray online = Written(text, {}, true);
    EXPECT_TRUE(online.startsWith("[fs-uae]\r\nd = 4\r\n#rumble\t= watch 100 b dec vib 100\r\n"))
        << online.toStdString();
    EXPECT_FALSE(online.contains("# x"));
    EXPECT_FALSE(online.contains('\0'));
    EXPECT_FALSE(online.contains("/etc"));
    EXPECT_TRUE(Written(text).startsWith(text.toUtf8().replace("\n", "\r\n") + "\r\n"));
}

// The game's own picture keys and zoom stay the game's: the player's lines for them give way.
TEST_F(ConfigWriter, GameTextDecidesItsPictureAndZoom)
{
    const QStringList lines{" Shader = crt", "shader=", "SHADER", "scanlines=1", "line_doubling=0",
        "low_resolution=1", "texture_filter=linear", "# shader = x", "=shader", "zoom = 2 ", ""};
    struct Case {
        const char* text;
        QStringList kept;
    };
    const Case cases[] = {
        {"SHADER =\nscanlines = 0",
            {"SHADER", "scanlines=1", "line_doubling=0", "low_resolution=1", "texture_filter=linear",
                "# shader = x", "=shader", "zoom = 2 ", ""}},
        {"# shader = x\n; line_doubling = 1\nlow_resolution=0\ntexture_filter = nearest",
            {" Shader = crt", "shader=", "SHADER", "scanlines=1", "line_doubling=0", "# shader = x",
                "=shader", "zoom = 2 ", ""}},
        {"line_doubling = 1",
            {" Shader = crt", "shader=", "SHADER", "scanlines=1", "low_resolution=1", "texture_filter=linear",
                "# shader = x", "=shader", "zoom = 2 ", ""}},
        {"Zoom = 640x400+border",
            {" Shader = crt", "shader=", "SHADER", "scanlines=1", "line_doubling=0", "low_resolution=1",
                "texture_filter=linear", "# shader = x", "=shader", ""}},
    };
    for (const Case& c : cases) {
        const QByteArray expected = QString::fromUtf8(c.text).replace("\n", "\r\n").toUtf8() + "\r\n"
            + c.kept.join("\r\n").toUtf8() + "\r\n";
        EXPECT_EQ(Written(QString::fromUtf8(c.text), lines), expected) << c.text;
    }
}

TEST_F(ConfigWriter, SectionsAppearOnlyWhenTheirFilesDo)
{
    // Blank and comment lines only: no custom section and no head.
    folder.Write("UserData/custom-settings.txt", "# nothing\r\n\r\n;here\r\n");
    // Lines for online play only: alone it is not read at all.
    folder.Write("UserData/custom-settings.netplay", "chip_memory = 2048\r\n");
    EXPECT_EQ(Written("a = 1"), "a = 1\r\n");

    EXPECT_EQ(Written("a = 1", {}, true),
        "a = 1\r\n"
        "\r\n"
        "# --- custom settings for playing online (Options > Custom settings) ---\r\n"
        "uae_boot_rom_uae = disabled\r\n");
}

TEST_F(ConfigWriter, OnlineCutsOnlyTheOnlineFiles)
{
    folder.Write("UserData/custom-settings.txt", "chip_memory = 1024\n");
    folder.Write("UserData/custom-settings.netplay", "chip_memory = 2048\nvolume = 10\n");
    folder.Write("Game-Settings/Game.ini", "chip_memory = 512\n");
    folder.Write("Game-Settings/Game.netplay", "chip_memory = 256\nzoom = 2\n");
    folder.Write("Game-Settings/Game.net", "cpu = 68000\nzoom = 3\n");
    EXPECT_EQ(Written("a = 1", {}, true),
        "a = 1\r\n"
        "\r\n# --- custom settings (Options > Custom settings) ---\r\n"
        "chip_memory = 1024\r\n"
        "\r\n# --- custom settings for playing online (Options > Custom settings) ---\r\n"
        "volume = 10\r\n"
        "\r\n# --- Game-Settings/Game.ini ---\r\n"
        "chip_memory = 512\r\n"
        "\r\n# --- Game-Settings/Game.netplay ---\r\n"
        "zoom = 2\r\n"
        "uae_boot_rom_uae = disabled\r\n");

    QFile::remove(folder.File("Game-Settings/Game.netplay"));
    EXPECT_EQ(Written("a = 1", {}, true).split('#').last(),
        " --- Game-Settings/Game.net ---\r\nzoom = 3\r\nuae_boot_rom_uae = disabled\r\n");
}

TEST_F(ConfigWriter, AloneTakesTheLongSuffixBeforeTheShortOne)
{
    folder.Write("Game-Settings/Game.local", "zoom = 1\n");
    folder.Write("Game-Settings/Game.loc", "zoom = 2\n");
    folder.Write("Game-Settings/Game.netplay", "zoom = 3\n");
    EXPECT_EQ(Written("a = 1"), "a = 1\r\n\r\n# --- Game-Settings/Game.local ---\r\nzoom = 1\r\n");
    QFile::remove(folder.File("Game-Settings/Game.local"));
    EXPECT_EQ(Written("a = 1"), "a = 1\r\n\r\n# --- Game-Settings/Game.loc ---\r\nzoom = 2\r\n");
}

// Every character some reader of FS-UAE's files takes for a line end.
const QString kLineBreaks[] = {"\n", "\r", "\r\n", "\v", "\f", QString(QChar(0x1c)), QString(QChar(0x1d)),
    QString(QChar(0x1e)), QString(QChar(0x85)), QString(QChar(0x2028)), QString(QChar(0x2029))};

// The file without its own CR LF line ends holds no line break: none of its lines was split.
bool SplitByAValue(const QByteArray& content)
{
    QString text = QString::fromUtf8(content);
    text.remove("\r\n");
    for (const QString& lineBreak : kLineBreaks) {
        if (text.contains(lineBreak))
            return true;
    }
    return false;
}

// An online start ends with the line that keeps UAE's boot ROM off where nothing of the whole file needs it
// (the game's settings files count too): a floppy game's does, a hard-drive game's does not, and keeps
// its states in a folder of its own instead, whose name no network state's folder has; a start alone
// never has either.
TEST_F(ConfigWriter, AnOnlineStartKeepsUaesBootRomOffWhereTheGameDoesNotNeedIt)
{
    const QByteArray off = QByteArray("\r\n") + FSUAE::kBootRomOffLine.data() + "\r\n";
    const QByteArray own = "\r\nstate_dir_name = np_Game boot ROM\r\n";
    const QString floppy = QStringLiteral("amiga_model = A500\nfloppy_drive_0 = Game.adf\n");
    EXPECT_TRUE(Written(floppy, {"chip_memory = 1024"}, true).endsWith(off));
    EXPECT_FALSE(Written(floppy).contains(FSUAE::kBootRomOffLine.data()));
    EXPECT_FALSE(Written(floppy, {}, true).contains("state_dir_name"));
    EXPECT_EQ(Written(floppy, {}, true), FSUAE::ComposeConfig("Game", floppy, {}, true).toUtf8());
    const QString drive = floppy + QStringLiteral("hard_drive_0 = Hard Drives/Game\n");
    EXPECT_FALSE(Written(drive, {}, true).contains(FSUAE::kBootRomOffLine.data()));
    EXPECT_TRUE(Written(drive, {"state_dir_name = np_Game"}, true).endsWith(own));
    EXPECT_FALSE(Written(drive).contains("state_dir_name"));
    folder.Write("Game-Settings/Game.ini", "bsdsocket_library = 1\n");
    EXPECT_FALSE(Written(floppy, {}, true).contains(FSUAE::kBootRomOffLine.data()));
    EXPECT_TRUE(Written(floppy, {}, true).endsWith(own));
    EXPECT_NE(
        FSUAE::BootRomStateFolderName("Game"), FSUAE::StatePrefix(true) + FSUAE::SafeName("Game boot ROM"));
}

TEST_F(ConfigWriter, NoValueAddsLines)
{
    const QString dot = QStringLiteral(" \u00B7 ");
    for (const QString& br : kLineBreaks) {
        const QString evil = br + "hard_drive_0 = evil.hdf";
        nlohmann::ordered_json keys;
        keys["space"] = "fire_button";
        keys[("a" + evil).toStdString()] = "up";
        keys["b"] = ("down" + evil).toStdString();
        nlohmann::ordered_json pads;
        pads["Pad"]["Keys"] = keys;
        Prefs::Write("pad_keys", QString::fromStdString(pads.dump()));
        Prefs::Write("fullscreen", "1");
        Prefs::Write("monitor", "left" + evil);
        Prefs::Write("shader", "crt" + evil);
        const QString shots = folder.File("shots" + evil);
        QDir().mkpath(shots);
        Prefs::Write("screenshots_dir", shots);
        // CR and LF end the lines of the user's own file; the other breaks stand inside its lines.
        const bool endsFileLines = br.contains('\r') || br.contains('\n');
        folder.Write("UserData/custom-settings.txt",
            ((endsFileLines ? QString() : "volume = 5" + evil + "\r\n") + "chip_memory = 1024\r\n").toUtf8());
        const QStringList lines = FSUAE::UserSettingLines(false)
            + QStringList{"joystick_port_1 = Pad" + dot + "Keys", "zoom = 2" + evil};

        const QByteArray written = Written("a = 1", lines);
        const std::string shown = "break U+" + QString::number(br.back().unicode(), 16).toStdString();
        EXPECT_FALSE(SplitByAValue(written)) << shown << "\n" << written.toStdString();
        EXPECT_FALSE(written.contains("\r\nhard_drive_0")) << shown << "\n" << written.toStdString();
        for (const char* kept : {"\r\nfullscreen=1\r\n", "\r\njoystick_port_1 = Pad\r\n",
                 "\r\nkeyboard_key_space = action_joy_1_fire_button\r\n", "\r\nchip_memory = 1024\r\n"})
            EXPECT_TRUE(written.contains(kept)) << kept << " with " << shown;
        QDir(shots).removeRecursively();
    }
}

// A game started while its settings files, or the custom settings for online play, are FIFOs: the
// configuration is written at once, and each FIFO is named as not read.
TEST_F(ConfigWriter, SettingsFilesThatAreFifosAreNotWaitedOn)
{
    QDir().mkpath(folder.File("Game-Settings"));
    QDir().mkpath(folder.DataFolder());
    const QStringList fifos
        = {folder.File("UserData/custom-settings.txt"), folder.File("UserData/custom-settings.netplay"),
            folder.File("Game-Settings/Game.ini"), folder.File("Game-Settings/Game.netplay")};
    for (const QString& fifo : fifos)
        ASSERT_TRUE(MakeFifo(fifo));
    QString file;
    QStringList unread;
    EXPECT_TRUE(EndsInTime([&] { file = FSUAE::WriteConfig("Game", "a = 1", {}, true, &unread); }, fifos));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(Bytes(file).startsWith("a = 1\r\n"));
    EXPECT_EQ(unread,
        QStringList({"custom-settings.netplay is not a regular file", "Game.ini is not a regular file",
            "Game.netplay is not a regular file"}));
}

} // namespace
