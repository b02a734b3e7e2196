/*
 * Checks the rules behind hosting, finding and joining games on a server, without a window or a
 * network. The request tests start from one sample creation, change a few fields and compare the
 * whole address or form, so an added, missing or reordered field fails. The log tests pass a
 * configuration through FSUAE::ServerSettings, which collects the refused lines in a LeftOut, and
 * then read the note and the entries made from it. The remaining tests cover the host and player
 * menus, the response times and the finder's status texts. PingBook is the one with a course of
 * its own: Begin, then Sent, then Answered or Failed for each job, with the times given by the
 * test.
 */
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
    // The password holds "&", "=" and a blank on purpose: unescaped, they would end the field or
    // begin another in the address.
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
    // The name loses its ".fs-uae" ending, the folder "games/" is not sent, and the slot and tag
    // are joined, so "1" and "A B" become "1A%20B".
    EXPECT_EQ(ServerRequests::SendAddress(c),
        QStringLiteral("http://127.0.0.1:9/s1/send.php?gamename=Demo%20Game&players=2&password=p%26w%3D1%20x"
                       "&OS=Linux&timeout=360&connectedplayer=1A%20B"));
    // This folder, unlike "games/", does go into the game name, in lower case.
    c.folder = QStringLiteral("Single-Player/");
    c.broadcast = true;
    c.ntsc = true;
    c.casterLogin = QStringLiteral("me");
    // The login and ticket are set here, yet the address expected below holds only
    // streamerallow=on for the broadcast.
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
    // Escaping works on UTF-8 bytes, so the accented letter becomes %C3%A9. An empty ticket or a
    // game that is not broadcast gives an empty form, even though a login is set in each case.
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
    // Base adds the closing slash when it is missing; without it the script name would run into
    // the folder, as in "s2join.php".
    EXPECT_EQ(ServerRequests::JoinAddress(ServerRequests::Base(QStringLiteral("http://h/s2")),
                  QStringLiteral("Demo Game&x"), QStringLiteral("27886"), QStringLiteral("2"),
                  QStringLiteral("ABC")),
        QStringLiteral("http://h/s2/join.php?gamename=Demo%20Game%26x&gameport=27886&connectedplayer=2ABC"));
    EXPECT_EQ(ServerRequests::Base(QStringLiteral("http://h/")), QStringLiteral("http://h/"));
}

TEST(ServerRequests, WaitingTimeIsWholeSecondsOrAuto)
{
    // Auto allows 180 seconds for each player and counts at least one, so 0 players give 180 and 3
    // give 540. A stored text is sent only if it is a whole number once trimmed; anything else
    // falls back to auto. "90&password=x" with 2 players thus becomes 360, and its tail never gets
    // into the address.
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
    // The marker may stand anywhere in the answer; the reason is what follows it, without the
    // blanks and line breaks around it.
    EXPECT_TRUE(
        ServerRequests::Refused(QStringLiteral("x #Refused#  Too many games on this server \r\n"), reason));
    EXPECT_EQ(reason, QStringLiteral("Too many games on this server"));
    // A server may send a reason of any length, so the text is cut to kMostShown characters.
    EXPECT_TRUE(
        ServerRequests::Refused(QStringLiteral("#Refused#") + QString(2000, QLatin1Char('r')), reason));
    EXPECT_EQ(reason.size(), ServerRequests::kMostShown);
}

TEST(ServerRequests, ListedNamesNeverBecomePathParts)
{
    // Slashes, backslashes, tabs and line breaks become underscores while dots stay: without a
    // separator, ".." is only part of a name and cannot lead to another folder.
    EXPECT_EQ(
        ServerRequests::SafeGameName(QStringLiteral("../../etc/passwd")), QStringLiteral(".._.._etc_passwd"));
    EXPECT_EQ(ServerRequests::SafeGameName(QStringLiteral("a\nb\tc\\d e")), QStringLiteral("a_b_c_d_e"));
    EXPECT_EQ(
        ServerRequests::SafeGameName(QString(500, QLatin1Char('x'))).size(), ServerRequests::kMostGameName);
}

// The status line says in short how many lines were left out; the saved-state log lists each with why, as
// plain text, a password's value never shown.
TEST(ServerRequests, TheNoteIsShortAndTheLogListsEachLineLeftOut)
{
    EXPECT_TRUE(ServerRequests::DroppedNote({}).isEmpty());
    EXPECT_TRUE(ServerRequests::DroppedEntries({}, QStringLiteral("One")).isEmpty());
    FSUAE::LeftOut left;
    // Nine lines are refused: the three drives, the mount, the state folder, the copper option,
    // the label, the password and the last comment, which has an escape character added to it. The
    // section headers, amiga_model, the load_state line with its trailing comment and the
    // SaveStateFile comment are not counted.
    FSUAE::ServerSettings(
        QStringLiteral(
            "hard_drive_0 = /etc\nhard_drive_1 = $BASE/Configurations\nhard_drive_2 = /home\n"
            "uae_filesystem 2 = rw,DH1:etc:/etc,0\nstate_dir_name = Mine\nuae_fast_copper = true\n"
            "hard_drive_3_label = root:/,0\n[FS-UAE]\nload_state = 2 ; the slot\n"
            "amiga_model = A500\t\n#\tSaveStateFile = a.uss\nnetplay_password = secret\tword\n# note")
            + QChar(0x1b) + QStringLiteral("\n[theme]"),
        QString(), left);
    EXPECT_EQ(ServerRequests::DroppedNote(left),
        QStringLiteral("9 line(s) of the server's configuration were left out."));
    const QString from = QStringLiteral("Left out of the configuration from One (");
    const QString outside
        = from + "names a file, drive or folder outside its media folder in FS-UAE's folder): ";
    const QString otherwise = from + "FS-UAE would read it otherwise than this program): ";
    // The entries keep the order of the configuration's lines, and the server's name is trimmed
    // before it is put into them.
    EXPECT_EQ(ServerRequests::DroppedEntries(left, QStringLiteral(" One ")),
        QStringList({outside + "hard_drive_0 = /etc", outside + "hard_drive_1 = $BASE/Configurations",
            outside + "hard_drive_2 = /home",
            from + "an option a game server may not set): uae_filesystem 2 = rw,DH1:etc:/etc,0",
            from + "an option a game server may not set): state_dir_name = Mine",
            from + "an option FS-UAE no longer takes): uae_fast_copper = true",
            from + "a value the option does not take): hard_drive_3_label = root:/,0",
            from + "a value the option does not take): netplay_password = (not shown)",
            otherwise + "# note "}));
}

// A key FS-UAE or this program keeps, a setting FS-UAE cannot start with beside the others, and a size
// FS-UAE refuses are each said as such.
TEST(ServerRequests, TheLogSaysWhyAKeyOrASettingBesideOthersWasLeftOut)
{
    FSUAE::LeftOut left;
    // Only the first line is accepted. Each of the other three is refused for a different reason,
    // so mixed-up reasons would show.
    FSUAE::ServerSettings(
        QStringLiteral("amiga_model = A1200\nkeyboard_key_mod_q = action_key_q\njit_compiler = 1\n"
                       "chip_memory = 16M"),
        QString(), left);
    const QString from = QStringLiteral("Left out of the configuration from One (");
    const QString kept = from + "a key FS-UAE or this program keeps for itself): ";
    const QString together
        = from + "FS-UAE would end at start with it beside the configuration's other lines): ";
    EXPECT_EQ(ServerRequests::DroppedEntries(left, QStringLiteral("One")),
        QStringList({kept + "keyboard_key_mod_q = action_key_q", together + "jit_compiler = 1",
            from + "a value FS-UAE does not take): chip_memory = 16M"}));
}

TEST(HostChoice, RowsAndRestoredRow)
{
    const QStringList names{QStringLiteral("Europe"), QStringLiteral("Asia")};
    EXPECT_TRUE(HostChoice::Rows({}).isEmpty());
    // Two servers give five rows: the names come first, then three fixed rows. The row for hosting
    // on this PC therefore has the number of servers as its index, here 2.
    EXPECT_EQ(HostChoice::Rows(names).size(), 5);
    EXPECT_EQ(HostChoice::Rows(names).at(2), QStringLiteral("Host server on this PC"));
    // The saved place is looked at first, in any case: "LOCAL" gives row 2 and "none" row 3, even
    // with Asia saved. An empty or unknown place leaves it to the saved name, and a name no longer
    // listed gives row 0.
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
    // The result is 0 even for an empty list, so it does not prove that there is a server at that
    // index.
    EXPECT_EQ(HostChoice::ListingIndex({}, QStringLiteral("x")), 0);
}

TEST(PlayersRules, WantedRowsAndSuggestions)
{
    // The number at the start of the text is read and held between 1 and 9: "12" gives 9, "2.7"
    // gives 2 and "4 players" gives 4. Text without a number counts as 1.
    const struct {
        const char* setting;
        int wanted;
    } settings[] = {{"12", 9}, {"0", 1}, {"abc", 1}, {"", 1}, {"2.7", 2}, {"4 players", 4}};
    for (const auto& c : settings)
        EXPECT_EQ(PlayersRules::Wanted(QLatin1String(c.setting)), c.wanted) << c.setting;
    const QStringList rows = PlayersRules::Rows();
    EXPECT_EQ(rows.size(), 9);
    // The row is the player count minus one, held within the list: 5 gives row 4, 0 gives row 0
    // and 20 gives row 8.
    EXPECT_EQ(PlayersRules::RowFor(rows, 0), 0);
    EXPECT_EQ(PlayersRules::RowFor(rows, 20), 8);
    EXPECT_EQ(PlayersRules::RowFor(rows, 5), 4);
    // The smaller of the wanted number and the game's limit wins. A limit of 0 sets no bound, so 6
    // stays 6.
    EXPECT_EQ(PlayersRules::Suggested(2, 4), 2);
    EXPECT_EQ(PlayersRules::Suggested(6, 4), 4);
    EXPECT_EQ(PlayersRules::Suggested(6, 0), 6);
}

TEST(PingBook, BestTimesOnAFakeClock)
{
    PingBook book;
    book.Begin();
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // The arguments are the job, the server's index, the round and the time in microseconds. Job
    // 1, sent at 1,000,000 and answered at 1,120,000, took 120 ms.
    book.Sent(1, 0, 1, 1'000'000);
    book.Sent(2, 1, 1, 1'000'000);
    book.Sent(3, 2, 1, 1'000'000);
    int server = -1;
    int next = -1;
    ASSERT_TRUE(book.Answered(1, 1'120'000, server, next));
    EXPECT_EQ(server, 0);
    // An answer names the round to send next; after the third round it is 0, which ends the asking
    // of that server.
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(book.Answered(1, 1'200'000, server, next)); // a second event of the same job
    book.Sent(4, 0, 2, 2'000'000);
    ASSERT_TRUE(book.Answered(4, 2'080'000, server, next));
    book.Sent(5, 0, 3, 3'000'000);
    ASSERT_TRUE(book.Answered(5, 3'095'000, server, next));
    EXPECT_EQ(next, 0);
    // Server A took 120, 80 and 95 ms. The smallest counts, not the last or the mean.
    EXPECT_EQ(book.Best(0), 80);
    ASSERT_TRUE(book.Answered(2, 1'041'900, server, next)); // 41.9 ms counts as 41
    EXPECT_EQ(book.Best(1), 41);
    // Job 3 is still out, so C shows its bare name and there is no status text yet.
    EXPECT_EQ(book.RowTexts(names).at(2), QStringLiteral("C"));
    EXPECT_TRUE(book.Status(names).isEmpty());
    EXPECT_TRUE(book.Failed(3));
    // The run ends when no job is out. B's second round was never sent, and that does not keep the
    // book running.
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
    // Sent as round 3, the last, so a single answer finishes each server.
    book.Sent(1, 0, 3, 0);
    book.Sent(2, 1, 3, 0);
    // B's answer is handed in first, so the tie at 50 ms is settled by the order of the list and
    // not by the order of arrival.
    book.Answered(2, 50'000, server, next);
    book.Answered(1, 50'000, server, next);
    EXPECT_TRUE(book.Status(names).startsWith(QStringLiteral("Fastest answer: A (50 ms)")));
    // Begin drops the times of the run before; otherwise A's 50 ms would still be reported
    // although nobody answers now.
    book.Begin();
    book.Sent(3, 0, 1, 0);
    book.Failed(3);
    EXPECT_EQ(book.Status(names), QStringLiteral("No server answered. Check your internet connection."));
}

TEST(FinderTexts, Statuses)
{
    // Done takes the number of open games and the number of silent servers. The note about silent
    // servers is added only when there are some, and zero games bring a hint to host one instead.
    EXPECT_EQ(FinderTexts::Looking(2), QStringLiteral("Looking for open games on 2 game server(s)..."));
    EXPECT_EQ(FinderTexts::SoFar(3), QStringLiteral("3 open game(s) so far..."));
    EXPECT_EQ(FinderTexts::Done(2, 0), QStringLiteral("2 open game(s). Pick one and press Join game."));
    EXPECT_EQ(FinderTexts::Done(0, 1),
        QStringLiteral(
            "No open games right now. Host one on the Host a game tab.  (1 server(s) not answering)"));
}

} // namespace
