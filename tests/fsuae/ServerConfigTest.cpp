#include "fsuae/ServerConfig.h"

#include "fsuae/ConfigText.h"
#include "support/Printers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The line as the settings are written: a comment trimmed, a setting as "key = value", a section or a
// blank line not at all.
QString Written(const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (trimmed.startsWith(QLatin1Char('#')))
        return trimmed;
    if (trimmed.startsWith(QLatin1Char('[')) || equals < 0)
        return {};
    return trimmed.left(equals).trimmed().toLower() + QStringLiteral(" = ")
        + trimmed.mid(equals + 1).trimmed();
}

// What the settings written anew are made of: comments and plain settings, nothing a second reading
// leaves out or reads otherwise.
void ExpectPlain(const QString& written)
{
    static const QRegularExpression plain(QStringLiteral("^([#;].*|[a-z0-9_]+ = .*)$"));
    for (const QString& line : written.split(QLatin1Char('\n'))) {
        if (!written.isEmpty()) {
            EXPECT_TRUE(plain.match(line).hasMatch()) << line.toStdString();
        }
    }
    FSUAE::LeftOut again;
    EXPECT_EQ(FSUAE::ServerSettings(written, again), written);
    EXPECT_EQ(again.Total(), 0) << written.toStdString();
}

struct Case {
    QString line;
    char why; // 'k' kept, 'o' outside FS-UAE's folders, 'n' not allowed, 'r' read otherwise
    int lines = 1; // the lines left out with it
};

void Check(const Case& c)
{
    const QString before = QStringLiteral("zoom = auto");
    FSUAE::LeftOut left;
    const QString written = FSUAE::ServerSettings(before + QLatin1Char('\n') + c.line, left);
    const std::string shown = c.line.toStdString();
    if (c.why == 'k') {
        const QString line = Written(c.line);
        EXPECT_EQ(written, line.isEmpty() ? before : before + QLatin1Char('\n') + line) << shown;
        EXPECT_EQ(left.Total(), 0) << shown;
    } else {
        EXPECT_EQ(written, c.lines == 1 ? before : QString()) << shown;
        EXPECT_EQ(left.Total(), c.lines) << shown;
        EXPECT_EQ(c.why == 'o' ? left.outside
                : c.why == 'n' ? left.notAllowed
                               : left.otherwise,
            c.lines)
            << shown;
    }
    ExpectPlain(written);
}

TEST(ServerConfig, OutsidePathsAreLeftOut)
{
    const QString config = QStringLiteral("hard_drive_0 = /etc\n"
                                          "hard_drive_1 = Games/Demo.hdf\n"
                                          "floppy_drive_0 = ~/x.adf\n"
                                          "floppy_image_2 = $HOME/y.adf\n"
                                          "cdrom_drive_0 = ../../z.iso\n"
                                          "floppies_dir = C:\\Users\n"
                                          "uae_filesystem2 = rw,DH0:work:/home/u,0\n"
                                          "uae_uaehf0 = dir,rw,DH1:a:ok/../../b,0\n"
                                          "floppy_drive_1 = Demo (Disk 2)..adf\n"
                                          "floppy_drive_3 = https://h/x.adf\n"
                                          "amiga_model = A500\n"
                                          "# hard_drive_5 = /comment\n"
                                          "kickstarts_dir = Kickstarts");
    FSUAE::LeftOut left;
    EXPECT_EQ(FSUAE::ServerSettings(config, left),
        QStringLiteral("hard_drive_1 = Games/Demo.hdf\nfloppy_drive_1 = Demo (Disk 2)..adf\nfloppy_drive_3 = "
                       "https://h/x.adf\namiga_model = A500\n"
                       "# hard_drive_5 = /comment"));
    EXPECT_EQ(left.outside, 6);
    EXPECT_EQ(left.notAllowed, 2);
    EXPECT_EQ(left.otherwise, 0);
}

// A setting of a server's configuration is written only when its value takes a form its key allows, a
// UAE option only when the list holds it and its value is a plain word, and only as FS-UAE and this
// program both read it.
TEST(ServerConfig, ServerFilesStayInsideFsuaesFoldersAndOptionsOnTheList)
{
    const Case cases[] = {
        {"hard_drive_0 = $DOCUMENTS", 'o'},
        {"hard_drive_0 = $CONFIG/Work", 'o'},
        {"hard_drive_0 = $home", 'o'},
        {"hard-drive-0 = $DOCUMENTS", 'o'},
        {"HARD_DRIVE_0 = /home/u", 'o'},
        {"hard_drive_0 = C:\\Users", 'o'},
        {"hard_drive_0 = \\\\server\\share", 'o'},
        {"hard_drive_0 = $BASE", 'o'},
        {"hard_drive_0 = $BASE/../Documents", 'o'},
        {"hard_drive_0 = \"/etc\"", 'o'},
        {"uae_filesystem2 = rw,DH0:label:$BASE,0", 'o'},
        {"uae_filesystem2 = rw,DH0:label:,0", 'o'},
        {"uae_hardfile2 = rw,DH0:/home/u/x.hdf,32,1,2,512,0,,uae", 'o'},
        {"kickstart_file = /usr/share/roms/kick.rom", 'o'},
        {"kickstart_ext_file = /usr/share/roms/ext.rom", 'o'},
        {"kickstart_file = $DOCUMENTS/kick.rom", 'o'},
        {"serial_port = /dev/ttyS0", 'n'},
        {"parallel_port = /dev/lp0", 'n'},
        {"theme = /usr/share/themes/x", 'o'},
        {"shader = /usr/share/shaders/x.shader", 'o'},
        {"base_dir = Documents", 'n'},
        {"hard_drives_dir = Hard Drives", 'n'},
        {"lua_file = ~/x.lua", 'o'},
        {"uae_floppy0 = /home/u/x.adf", 'o'},
        {"whdload_args = $HOME", 'o'},
        {"floppy_drive_0 = file:///etc/passwd", 'o'},
        {"cdrom_drive_0 = D:", 'o'},
        {"whdload_args = ../../x", 'o'},
        {"hard_drive_0 = .", 'o'},
        {"hard_drive_0 = ./", 'o'},
        {"hard_drive_0 = .\\", 'o'},
        {"hard_drive_0 = ././/", 'o'},
        {"hard_drive_0 = $BASE/./", 'o'},
        {"uae_filesystem2 = rw,DH0:work:./,0", 'o'},
        {"uae_filesystem2 = rw,DH0:work:C:Games,0", 'o'},
        {"uae_filesystem2 = r:Work,0", 'o'},
        {"floppy_drive_0 = https://example.org/../x.adf", 'o'},
        {"uae_filesystem 2 = rw,DH1:etc:/etc,0", 'o'},
        {"uae_ filesystem2 = rw,DH1:etc:/etc,0", 'o'},
        {"u a e _ f i l e s y s t e m 2 = rw,DH1:etc:/etc,0", 'o'},
        {"uae_hard file2 = rw,DH0:/srv/disk.hdf,32,1,2,512,0,,uae", 'o'},
        {"uae_ uaehf0 = dir,rw,DH1:a:/etc,0", 'o'},
        {"uae_filesystem2 = rw,DH0:work:Games/Work,0", 'n'},
        {"uae_slirp_redir = tcp:1234:10.0.2.15:1234", 'n'},
        {"uae_kickstart_rom_file = kick.rom", 'n'},
        {"uae_statefile = x.uss", 'n'},
        {"uae_chipset = 68ec020/68881", 'n'},
        {"uae_cpu speed = max", 'n'},
        {"end_config = 1", 'n'},
        {"bsdsocket_library = 1", 'n'},
        {"uae_cpu_speed = max ;x", 'n'},
        {"UAE_chipset = aga", 'r'},
        {"netplay-port = 27000", 'r'},
        {"hard_drive_0: Games/Work", 'r'},
        {"hard_drive_0 = Games/Demo.hdf", 'k'},
        {"hard_drive_0 = $BASE/Hard Drives/Demo", 'k'},
        {"hard_drive_0 =", 'k'},
        {"floppy_image_3 = Demo (Disk 3).adf", 'k'},
        {"floppy_drive_0 = https://example.org/x.adf", 'k'},
        {"kickstart_file = kick34005.A500", 'k'},
        {"hard_drive_0_label = Work", 'k'},
        {"amiga_model = A1200/020", 'k'},
        {"hard_drive_0 = ./Games/Work", 'k'},
        {"joystick_port_1_mode = mouse", 'k'},
        {"netplay_port = 27000", 'k'},
        {"load_state = 1", 'k'},
        {"Amiga_Model = A1200", 'k'},
        {"uae_cpu_speed = max", 'k'},
        {"uae_chipset = aga", 'k'},
        {"uae_floppy1type = -1", 'k'},
        {"# SaveStateFile = abc/def.uss", 'k'},
        {"[fs-uae]", 'k'},
    };
    for (const Case& c : cases)
        Check(c);
}

// A line that FS-UAE reads otherwise than this program is left out: a NUL that ends FS-UAE's key or
// value there, another control character, a line FS-UAE reads in pieces, a line beginning with a blank
// (more of the setting before it, which then goes too), a value a comment ends, a ":" for "=". A tab
// at the ends of a value or inside a comment is no reason.
TEST(ServerConfig, LinesFsuaeReadsOtherwiseAreLeftOut)
{
    const auto with = [](const char* before, char16_t c, const char* after) {
        return QString::fromUtf8(before) + QChar(c) + QString::fromUtf8(after);
    };
    const Case cases[] = {
        {with("hard_drive_0 = $BASE/..", 0, ""), 'o'},
        {with("hard_drive_0 = ..", 0, ""), 'o'},
        {with("uae_filesystem2", 0, " = rw,DH1:etc:/etc,0"), 'o'},
        {with("floppy_image_0 = Demo.adf", 0, "x"), 'r'},
        {with("amiga_model = A", 0x1b, "500"), 'r'},
        {with("amiga_model = A", 0x7f, "500"), 'r'},
        {with("amiga_model = A", 0x85, "500"), 'r'},
        {with("amiga_model = A", 0x9b, "500"), 'r'},
        {with("amiga_model = A500", 0x2028, "hard_drive_0 = /etc"), 'r'},
        {with("amiga_model = A500", 0x2029, "hard_drive_0 = /etc"), 'r'},
        {with("amiga_model = A500", u'\v', "hard_drive_0 = /etc"), 'r'},
        {with("# a note", 1, ""), 'r'},
        {QStringLiteral("  /etc"), 'o', 2},
        {QStringLiteral(" hard_drive_0 = Games/Work"), 'r', 2},
        {QStringLiteral("hard_drive_0: /etc"), 'o'},
        {QStringLiteral("hard_drive_0:/etc ;=Work"), 'o'},
        {QStringLiteral("hard_drive_0 : Games/Work"), 'r'},
        {QStringLiteral("hard_drive_0 = $BASE/.. ;Work"), 'o'},
        {QStringLiteral("hard_drive_0 = . ;Work"), 'o'},
        {QStringLiteral("uae_filesystem2 = rw,DH0:work:$BASE/.. ;x,0"), 'o'},
        {QStringLiteral("floppy_image_0 = Demo.adf ; the first disk"), 'r'},
        {QStringLiteral("amiga_model = ") + QString(987, QLatin1Char('a')), 'r'},
        {QStringLiteral("# ") + QString(1200, QLatin1Char('a')) + QStringLiteral("hard_drive_0 = /etc"), 'o'},
        {with("amiga_model = A500", u'\t', ""), 'k'},
        {with("amiga_model =", u'\t', "A500"), 'k'},
        {with("floppy_image_0 = Disk", 0xa0, "One.adf"), 'k'},
        {with("#", u'\t', "SaveStateFile=abc.uss"), 'k'},
        {with("#rumble", u'\t', "= 1 1 fire"), 'k'},
        {QStringLiteral("   # a note"), 'k'},
        {QStringLiteral("  "), 'k'},
        {QStringLiteral("floppy_image_0 = Demo;1.adf"), 'k'},
        {QStringLiteral("amiga_model = ") + QString(986, QLatin1Char('a')), 'k'},
    };
    for (const Case& c : cases)
        Check(c);
}

// FS-UAE and the writer take a byte-order mark away at the start of the file; a setting that still
// begins with one is left out.
TEST(ServerConfig, AByteOrderMarkHidesNoSetting)
{
    const QChar mark(0xFEFF);
    FSUAE::LeftOut left;
    EXPECT_EQ(FSUAE::ServerSettings(mark + QStringLiteral("[fs-uae]\namiga_model = A500"), left),
        QStringLiteral("amiga_model = A500"));
    EXPECT_EQ(left.Total(), 0);
    EXPECT_EQ(FSUAE::ServerSettings(
                  QString(mark) + mark + QStringLiteral(" uae_filesystem2 = rw,DH0:etc:/etc,0"), left),
        QString());
    EXPECT_EQ(left.outside, 1);
    EXPECT_EQ(left.Total(), 1);
    EXPECT_EQ(FSUAE::ServerSettings(
                  QStringLiteral("amiga_model = A500\n") + mark + QStringLiteral("hard_drive_0 = C:x"), left),
        QStringLiteral("amiga_model = A500"));
    EXPECT_EQ(left.outside, 1);
    EXPECT_EQ(left.Total(), 1);
}

// Only FS-UAE's own section counts: settings under another ("[theme]" gives them "theme_" in front) are
// left out, none of the server's section lines is written, and what follows the written settings
// stands where they stand.
TEST(ServerConfig, OtherSectionsAreLeftOutAndNoneIsWritten)
{
    const struct {
        const char* config;
        const char* written;
        int otherwise;
    } cases[] = {
        {"[fs-uae]\namiga_model = A500\n[theme]", "amiga_model = A500", 0},
        {"amiga_model = A500\n[theme]\nzoom = 1\n[fs-uae]\nfloppy_drive_0 = Demo.adf",
            "amiga_model = A500\nfloppy_drive_0 = Demo.adf", 1},
        {"[other]\nzoom = 1\n[ fs-uae ]\nchipset = aga\n[FS-UAE]\nx = 1", "", 3},
        {"netplay_port = 1\n[other]\nnetplay_port = 2", "", 2},
        {"[fs-uae]\nnetplay_port = 1\n[]\nnetplay_port = 2", "", 2},
        {"a = 1\nA = 2", "", 2},
    };
    for (const auto& c : cases) {
        FSUAE::LeftOut left;
        const QString written = FSUAE::ServerSettings(QString::fromUtf8(c.config), left);
        EXPECT_EQ(written, QString::fromUtf8(c.written)) << c.config;
        EXPECT_EQ(left.otherwise, c.otherwise) << c.config;
        EXPECT_EQ(left.Total(), c.otherwise) << c.config;
        ExpectPlain(written);
    }
}

// A key set more than once in FS-UAE's section is written once, with the value FS-UAE takes (the last),
// where it was set last; this program's reading of what is written takes the same.
TEST(ServerConfig, ARepeatedKeyIsWrittenOnceWithTheValueFsuaeTakes)
{
    FSUAE::LeftOut left;
    const QString written = FSUAE::ServerSettings(
        QStringLiteral("netplay_port = 25001\nload_state = 1\n# SaveStateFile = a.uss\namiga_model = A500\n"
                       "netplay_port = 25002\nload_state = 2\nuae_cpu_speed = real\nuae_cpu_speed = max"),
        left);
    EXPECT_EQ(written,
        QStringLiteral("# SaveStateFile = a.uss\namiga_model = A500\nnetplay_port = 25002\nload_state = 2\n"
                       "uae_cpu_speed = max"));
    EXPECT_EQ(left.Total(), 0);
    EXPECT_EQ(FSUAE::ConfigValues(written, QStringLiteral("netplay_port")), QStringList{"25002"});
    EXPECT_EQ(FSUAE::ConfigValues(written, QStringLiteral("load_state")), QStringList{"2"});
}

} // namespace
