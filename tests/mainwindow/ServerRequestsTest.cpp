#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/FinderTexts.h"
#include "mainwindow/sessions/HostChoice.h"
#include "mainwindow/sessions/PingBook.h"
#include "mainwindow/sessions/PlayersRules.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

ServerRequests::Creation Demo()
{
    ServerRequests::Creation c;
    c.base = QStringLiteral("http://127.0.0.1:9/s1/");
    c.fileName = QStringLiteral("Demo Game.fs-uae");
    c.folder = QStringLiteral("games/");
    c.computers = 2;
    c.password = QStringLiteral("p&w=1 x");
    c.os = QStringLiteral("Linux");
    c.waiting = QStringLiteral("360");
    c.slot = QStringLiteral("1");
    c.tag = QStringLiteral("A B");
    return c;
}

TEST(ServerRequests, CreationAddressFields)
{
    ServerRequests::Creation c = Demo();
    EXPECT_EQ(ServerRequests::SendAddress(c),
        QStringLiteral("http://127.0.0.1:9/s1/send.php?gamename=Demo%20Game&players=2&password=p%26w%3D1%20x"
                       "&OS=Linux&timeout=360&connectedplayer=1A%20B"));
    c.folder = QStringLiteral("Single-Player/");
    c.broadcast = true;
    c.ntsc = true;
    c.casterLogin = QStringLiteral("me");
    c.casterTicket = QStringLiteral("t/k");
    c.localPort = QStringLiteral("27886");
    EXPECT_EQ(ServerRequests::SendAddress(c),
        QStringLiteral("http://127.0.0.1:9/s1/send.php?gamename=single-player/Demo%20Game&players=2"
                       "&password=p%26w%3D1%20x&OS=Linux&timeout=360&connectedplayer=1A%20B&streamerallow=on"
                       "&ntsc=1&localhost=on&gameport=27886"));
}

// The ticket travels in the form body only, and only for a broadcast game that has one.
TEST(ServerRequests, CreationFormCarriesTheCasterTicket)
{
    struct Case {
        bool broadcast;
        const char* ticket;
        QByteArray form;
    };
    const Case cases[] = {
        {true, "t/k&x=1 \xc3\xa9", "caster=m%C3%A9%26n&casterticket=t%2Fk%26x%3D1%20%C3%A9"},
        {true, "", ""},
        {false, "t/k", ""},
    };
    for (const Case& test : cases) {
        ServerRequests::Creation c = Demo();
        c.broadcast = test.broadcast;
        c.casterLogin = QStringLiteral("m\u00e9&n");
        c.casterTicket = QString::fromUtf8(test.ticket);
        EXPECT_EQ(ServerRequests::SendForm(c), test.form) << test.ticket;
        EXPECT_FALSE(ServerRequests::SendAddress(c).contains(QLatin1String("caster"))) << test.ticket;
    }
}

TEST(ServerRequests, JoinAddressAndBase)
{
    EXPECT_EQ(ServerRequests::JoinAddress(ServerRequests::Base(QStringLiteral("http://h/s2")),
                  QStringLiteral("Demo Game&x"), QStringLiteral("27886"), QStringLiteral("2"),
                  QStringLiteral("ABC")),
        QStringLiteral("http://h/s2/join.php?gamename=Demo%20Game%26x&gameport=27886&connectedplayer=2ABC"));
    EXPECT_EQ(ServerRequests::Base(QStringLiteral("http://h/")), QStringLiteral("http://h/"));
}

TEST(ServerRequests, WaitingTimeIsWholeSecondsOrAuto)
{
    const struct {
        const char* stored;
        int players;
        const char* sent;
    } cases[] = {
        {"Auto", 2, "360"},
        {"auto", 1, "180"},
        {"Auto", 3, "540"},
        {"Auto", 0, "180"},
        {"90", 2, "90"},
        {"90&password=x", 2, "360"},
        {"1.5", 2, "360"},
        {"", 1, "180"},
        {" 45 ", 1, "45"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerRequests::WaitingTime(QLatin1String(c.stored), c.players), QLatin1String(c.sent))
            << c.stored;
}

TEST(ServerRequests, RefusalReasonIsTrimmedAndCut)
{
    QString reason;
    EXPECT_FALSE(ServerRequests::Refused(QStringLiteral("netplay_port = 1"), reason));
    EXPECT_TRUE(
        ServerRequests::Refused(QStringLiteral("x #Refused#  Too many games on this server \r\n"), reason));
    EXPECT_EQ(reason, QStringLiteral("Too many games on this server"));
    EXPECT_TRUE(
        ServerRequests::Refused(QStringLiteral("#Refused#") + QString(2000, QLatin1Char('r')), reason));
    EXPECT_EQ(reason.size(), ServerRequests::kMostShown);
}

TEST(ServerRequests, ListedNamesNeverBecomePathParts)
{
    EXPECT_EQ(
        ServerRequests::SafeGameName(QStringLiteral("../../etc/passwd")), QStringLiteral(".._.._etc_passwd"));
    EXPECT_EQ(ServerRequests::SafeGameName(QStringLiteral("a\nb\tc\\d e")), QStringLiteral("a_b_c_d_e"));
    EXPECT_EQ(
        ServerRequests::SafeGameName(QString(500, QLatin1Char('x'))).size(), ServerRequests::kMostGameName);
}

TEST(ServerRequests, OutsidePathsAreLeftOut)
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
    int dropped = 0;
    const QString kept = ServerRequests::DropOutsidePaths(config, dropped);
    EXPECT_EQ(dropped, 8);
    EXPECT_EQ(kept,
        QStringLiteral("hard_drive_1 = Games/Demo.hdf\nfloppy_drive_1 = Demo (Disk 2)..adf\nfloppy_drive_3 = "
                       "https://h/x.adf\namiga_model = A500\n"
                       "# hard_drive_5 = /comment"));
    EXPECT_FALSE(ServerRequests::DroppedNote(dropped).isEmpty());
    EXPECT_TRUE(ServerRequests::DroppedNote(0).isEmpty());
}

// A line of a server's configuration is kept only when its value takes a form its key allows.
TEST(ServerRequests, ServerFilesStayInsideFsuaesFolders)
{
    const struct {
        const char* line;
        bool kept;
    } cases[] = {
        {"hard_drive_0 = $DOCUMENTS", false},
        {"hard_drive_0 = $CONFIG/Work", false},
        {"hard_drive_0 = $home", false},
        {"hard-drive-0 = $DOCUMENTS", false},
        {"HARD_DRIVE_0 = /home/u", false},
        {"hard_drive_0 = C:\\Users", false},
        {"hard_drive_0 = \\\\server\\share", false},
        {"hard_drive_0 = $BASE", false},
        {"hard_drive_0 = $BASE/../Documents", false},
        {"hard_drive_0 = \"/etc\"", false},
        {"uae_filesystem2 = rw,DH0:label:$BASE,0", false},
        {"uae_filesystem2 = rw,DH0:label:,0", false},
        {"uae_hardfile2 = rw,DH0:/home/u/x.hdf,32,1,2,512,0,,uae", false},
        {"kickstart_file = /usr/share/roms/kick.rom", false},
        {"kickstart_ext_file = /usr/share/roms/ext.rom", false},
        {"kickstart_file = $DOCUMENTS/kick.rom", false},
        {"serial_port = /dev/ttyS0", false},
        {"parallel_port = /dev/lp0", false},
        {"theme = /usr/share/themes/x", false},
        {"shader = /usr/share/shaders/x.shader", false},
        {"base_dir = Documents", false},
        {"hard_drives_dir = Hard Drives", false},
        {"lua_file = ~/x.lua", false},
        {"uae_floppy0 = /home/u/x.adf", false},
        {"whdload_args = $HOME", false},
        {"floppy_drive_0 = file:///etc/passwd", false},
        {"cdrom_drive_0 = D:", false},
        {"hard_drive_0 = Games/Demo.hdf", true},
        {"hard_drive_0 = $BASE/Hard Drives/Demo", true},
        {"hard_drive_0 =", true},
        {"floppy_image_3 = Demo (Disk 3).adf", true},
        {"floppy_drive_0 = https://example.org/x.adf", true},
        {"uae_filesystem2 = rw,DH0:work:Games/Work,0", true},
        {"kickstart_file = kick34005.A500", true},
        {"hard_drive_0_label = Work", true},
        {"amiga_model = A1200/020", true},
        {"whdload_args = ../../x", false},
        {"hard_drive_0 = .", false},
        {"hard_drive_0 = ./", false},
        {"hard_drive_0 = .\\", false},
        {"hard_drive_0 = ././/", false},
        {"hard_drive_0 = $BASE/./", false},
        {"uae_filesystem2 = rw,DH0:work:./,0", false},
        {"uae_filesystem2 = rw,DH0:work:C:Games,0", false},
        {"uae_filesystem2 = r:Work,0", false},
        {"floppy_drive_0 = https://example.org/../x.adf", false},
        {"hard_drive_0 = ./Games/Work", true},
        {"joystick_port_1_mode = mouse", true},
        {"netplay_port = 27000", true},
        {"load_state = 1", true},
        {"# SaveStateFile = abc/def.uss", true},
        {"[fs-uae]", true},
    };
    for (const auto& c : cases) {
        int dropped = -1;
        const QString line = QString::fromUtf8(c.line);
        const QString kept
            = ServerRequests::DropOutsidePaths(QStringLiteral("amiga_model = A500\n") + line, dropped);
        EXPECT_EQ(dropped, c.kept ? 0 : 1) << c.line;
        EXPECT_EQ(kept.endsWith(line), c.kept) << c.line;
    }
}

// A line that FS-UAE reads otherwise than this program is left out whole: a control character
// anywhere (FS-UAE reads keys and values as C strings, so a NUL ends them there), a line longer than
// FS-UAE reads at once, one beginning with a space (FS-UAE takes it for more of the setting before
// it); and a setting is checked as FS-UAE splits it too, at ":" and with its value ending at a comment.
TEST(ServerRequests, LinesFsuaeReadsOtherwiseAreLeftOut)
{
    const auto with = [](const char* before, char16_t c, const char* after) {
        return QString::fromUtf8(before) + QChar(c) + QString::fromUtf8(after);
    };
    const struct {
        QString line;
        bool kept;
    } cases[] = {
        {with("hard_drive_0 = $BASE/..", 0, ""), false},
        {with("hard_drive_0 = ..", 0, ""), false},
        {with("uae_filesystem2", 0, " = rw,DH1:etc:/etc,0"), false},
        {with("floppy_image_0 = Demo.adf", 0, "x"), false},
        {with("amiga_model = A500", u'\t', ""), false},
        {with("amiga_model =", u'\t', "A500"), false},
        {with("amiga_model = A", 0x1b, "500"), false},
        {with("amiga_model = A", 0x7f, "500"), false},
        {with("amiga_model = A", 0x85, "500"), false},
        {with("amiga_model = A", 0x9b, "500"), false},
        {with("amiga_model = A500", 0x2028, "hard_drive_0 = /etc"), false},
        {with("amiga_model = A500", 0x2029, "hard_drive_0 = /etc"), false},
        {with("amiga_model = A500", u'\v', "hard_drive_0 = /etc"), false},
        {with("# a note", 1, ""), false},
        {with("floppy_image_0 = Disk", 0xa0, "One.adf"), true},
        {QStringLiteral("  /etc"), false},
        {QStringLiteral(" hard_drive_0 = Games/Work"), false},
        {QStringLiteral("   # a note"), true},
        {QStringLiteral("  "), true},
        {QStringLiteral("hard_drive_0: /etc"), false},
        {QStringLiteral("hard_drive_0:/etc ;=Work"), false},
        {QStringLiteral("hard_drive_0 : Games/Work"), true},
        {QStringLiteral("hard_drive_0 = $BASE/.. ;Work"), false},
        {QStringLiteral("hard_drive_0 = . ;Work"), false},
        {QStringLiteral("uae_filesystem2 = rw,DH0:work:$BASE/.. ;x,0"), false},
        {QStringLiteral("floppy_image_0 = Demo.adf ; the first disk"), true},
        {QStringLiteral("floppy_image_0 = Demo;1.adf"), true},
        {QStringLiteral("amiga_model = ") + QString(986, QLatin1Char('a')), true},
        {QStringLiteral("amiga_model = ") + QString(987, QLatin1Char('a')), false},
        {QStringLiteral("# ") + QString(1200, QLatin1Char('a')) + QStringLiteral("hard_drive_0 = /etc"),
            false},
    };
    for (const auto& c : cases) {
        int dropped = -1;
        const QString whole = QStringLiteral("amiga_model = A500\n") + c.line;
        const QString kept = ServerRequests::DropOutsidePaths(whole, dropped);
        EXPECT_EQ(dropped, c.kept ? 0 : 1) << c.line.toStdString();
        EXPECT_EQ(kept, c.kept ? whole : QStringLiteral("amiga_model = A500")) << c.line.toStdString();
    }
}

// The writer and FS-UAE take a byte-order mark away at the start of the file: the one in front of the
// configuration goes as the writer's goes, and a line that still begins with one is left out, so
// that no setting stands at the start of FS-UAE's line that stood behind a mark here.
TEST(ServerRequests, AByteOrderMarkHidesNoSetting)
{
    const QChar mark(0xFEFF);
    int dropped = -1;
    EXPECT_EQ(
        ServerRequests::DropOutsidePaths(mark + QStringLiteral("[fs-uae]\namiga_model = A500"), dropped),
        QStringLiteral("[fs-uae]\namiga_model = A500"));
    EXPECT_EQ(dropped, 0);
    for (const QString& hidden :
        {QString(mark) + mark + QStringLiteral(" uae_filesystem2 = rw,DH0:etc:/etc,0"),
            QStringLiteral("amiga_model = A500\n") + mark + QStringLiteral("hard_drive_0 = C:x")}) {
        const QString kept = ServerRequests::DropOutsidePaths(hidden, dropped);
        EXPECT_EQ(dropped, 1) << hidden.toStdString();
        EXPECT_FALSE(kept.contains(mark)) << hidden.toStdString();
        EXPECT_FALSE(kept.contains(QLatin1String("C:x")) || kept.contains(QLatin1String("/etc")));
    }
}

TEST(HostChoice, RowsAndRestoredRow)
{
    const QStringList names{QStringLiteral("Europe"), QStringLiteral("Asia")};
    EXPECT_TRUE(HostChoice::Rows({}).isEmpty());
    EXPECT_EQ(HostChoice::Rows(names).size(), 5);
    EXPECT_EQ(HostChoice::Rows(names).at(2), QStringLiteral("Host server on this PC"));
    const struct {
        const char* saved;
        const char* where;
        int row;
    } cases[] = {
        {"Asia", "", 1},
        {"Gone", "", 0},
        {"Asia", "LOCAL", 2},
        {"Asia", "none", 3},
        {"", "elsewhere", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostChoice::RestoreRow(names, QLatin1String(c.saved), QLatin1String(c.where)), c.row)
            << c.where;
    EXPECT_EQ(HostChoice::ListingIndex({}, QStringLiteral("x")), 0);
}

TEST(PlayersRules, WantedRowsAndSuggestions)
{
    const struct {
        const char* setting;
        int wanted;
    } settings[] = {{"12", 9}, {"0", 1}, {"abc", 1}, {"", 1}, {"2.7", 2}, {"4 players", 4}};
    for (const auto& c : settings)
        EXPECT_EQ(PlayersRules::Wanted(QLatin1String(c.setting)), c.wanted) << c.setting;
    const QStringList rows = PlayersRules::Rows();
    EXPECT_EQ(rows.size(), 9);
    EXPECT_EQ(PlayersRules::RowFor(rows, 0), 0);
    EXPECT_EQ(PlayersRules::RowFor(rows, 20), 8);
    EXPECT_EQ(PlayersRules::RowFor(rows, 5), 4);
    EXPECT_EQ(PlayersRules::Suggested(2, 4), 2);
    EXPECT_EQ(PlayersRules::Suggested(6, 4), 4);
    EXPECT_EQ(PlayersRules::Suggested(6, 0), 6);
}

TEST(PingBook, BestTimesOnAFakeClock)
{
    PingBook book;
    book.Begin();
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    book.Sent(1, 0, 1, 1'000'000);
    book.Sent(2, 1, 1, 1'000'000);
    book.Sent(3, 2, 1, 1'000'000);
    int server = -1;
    int next = -1;
    ASSERT_TRUE(book.Answered(1, 1'120'000, server, next));
    EXPECT_EQ(server, 0);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(book.Answered(1, 1'200'000, server, next)); // a second event of the same job
    book.Sent(4, 0, 2, 2'000'000);
    ASSERT_TRUE(book.Answered(4, 2'080'000, server, next));
    book.Sent(5, 0, 3, 3'000'000);
    ASSERT_TRUE(book.Answered(5, 3'095'000, server, next));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(book.Best(0), 80);
    ASSERT_TRUE(book.Answered(2, 1'041'900, server, next)); // 41.9 ms counts as 41
    EXPECT_EQ(book.Best(1), 41);
    EXPECT_EQ(book.RowTexts(names).at(2), QStringLiteral("C"));
    EXPECT_TRUE(book.Status(names).isEmpty());
    EXPECT_TRUE(book.Failed(3));
    EXPECT_FALSE(book.Running());
    EXPECT_EQ(book.RowTexts(names),
        (QStringList{QStringLiteral("A   (80 ms)"), QStringLiteral("B   (41 ms)"),
            QStringLiteral("C   (no answer)")}));
    EXPECT_TRUE(book.Status(names).startsWith(QStringLiteral("Fastest answer: B (41 ms). These are web")));
}

TEST(PingBook, TiesGoToTheFirstListedAndSilenceIsReported)
{
    PingBook book;
    book.Begin();
    const QStringList names{QStringLiteral("A"), QStringLiteral("B")};
    int server = 0;
    int next = 0;
    book.Sent(1, 0, 3, 0);
    book.Sent(2, 1, 3, 0);
    book.Answered(2, 50'000, server, next);
    book.Answered(1, 50'000, server, next);
    EXPECT_TRUE(book.Status(names).startsWith(QStringLiteral("Fastest answer: A (50 ms)")));
    book.Begin();
    book.Sent(3, 0, 1, 0);
    book.Failed(3);
    EXPECT_EQ(book.Status(names), QStringLiteral("No server answered. Check your internet connection."));
}

TEST(FinderTexts, Statuses)
{
    EXPECT_EQ(FinderTexts::Looking(2), QStringLiteral("Looking for open games on 2 game server(s)..."));
    EXPECT_EQ(FinderTexts::SoFar(3), QStringLiteral("3 open game(s) so far..."));
    EXPECT_EQ(FinderTexts::Done(2, 0), QStringLiteral("2 open game(s). Pick one and press Join game."));
    EXPECT_EQ(FinderTexts::Done(0, 1),
        QStringLiteral(
            "No open games right now. Host one on the Host a game tab.  (1 server(s) not answering)"));
}

} // namespace
