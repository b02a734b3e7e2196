/*
 * Checks the steps of keeping a game's scores in step with a server, each on its own. Some build
 * the request address, read the listing that comes back and decide which listed paths are wanted.
 * Others split a path into parts, encode it for the download address and choose the game's save
 * folder. The last ones turn a folder and parts into a place on disk, and run on a real temporary
 * tree with links. Refusal is reported by an empty text or list, so callers must test for it
 * before using a result.
 */
#include "fsuae/ScoreSync.h"
#include "fsuae/SyncProgress.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// The query text a sync address packs into its one parameter "q".
QString PackedQueryOf(const QString& address)
{
    // A separator left unencoded in the packed text would show up here as a second parameter. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    const QUrl url(address);
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems().size(), 1) << address.toStdString();
    const QByteArray packed = query.queryItemValue(QStringLiteral("q")).toLatin1();
    return QString::fromUtf8(
        QByteArray::fromBase64(packed, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TEST(ScoreSyncAddress, PacksTheGameAndThePathIntoOneParameter)
{
    const ProgramFolder folder;
    // The packed text is "game=Puzzle": its 11 bytes make 15 characters, and the one "=" that
    // would pad them to 16 is left out.
    EXPECT_EQ(FSUAE::SyncUrl(QStringLiteral("Puzzle")),
        QStringLiteral("https://service.pelloquin.example/api/stream_sync.php?q=Z2FtZT1QdXp6bGU"));
    // Values are percent-encoded before packing, so the "&" and "=" in "A&B=C" stay part of the
    // game's name instead of starting another field. A space becomes %20 and a plus %2B, since a
    // bare plus can be read as a space. An empty path leaves its field out altogether.
    struct Case {
        const char* game;
        const char* path;
        const char* query;
    } const cases[] = {
        {"Puzzle", "", "game=Puzzle"},
        {"My Game", "Saves/hi score.dat", "game=My%20Game&path=Saves%2Fhi%20score.dat"},
        {"A&B=C", "x&path=y", "game=A%26B%3DC&path=x%26path%3Dy"},
        {"Ölkrise+", "a+b", "game=%C3%96lkrise%2B&path=a%2Bb"},
    };
    for (const Case& c : cases) {
        const QString address = FSUAE::SyncPathUrl(QString::fromUtf8(c.game), QString::fromUtf8(c.path));
        EXPECT_TRUE(
            address.startsWith(QStringLiteral("https://service.pelloquin.example/api/stream_sync.php?q=")))
            << address.toStdString();
        EXPECT_FALSE(address.endsWith(QLatin1Char('='))) << "no padding";
        EXPECT_EQ(PackedQueryOf(address), QString::fromUtf8(c.query)) << c.game;
    }
}

TEST(ScoreSyncWanted, AnEntryAsksForItsFileOrEverythingBelowItsFolder)
{
    const QStringList entries{QStringLiteral("Data/"), QStringLiteral("hi.dat")};
    // Whole parts are compared from the start of the path, in any letter case. "Database.sav"
    // shares only letters with "Data/" and is not wanted, nor is "other/hi.dat", where the name
    // sits deeper. An entry without a slash covers what lies below it too, as "hi.dat/x" shows.
    struct Case {
        const char* path;
        bool wanted;
    } const cases[] = {
        {"data", true},
        {"DATA/a.sav", true},
        {"Data/sub/b.sav", true},
        {"Database.sav", false},
        {"HI.DAT", true},
        {"hi.dat/x", true},
        {"hi.dat.bak", false},
        {"other/hi.dat", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ScoreWanted(QString::fromUtf8(c.path), entries), c.wanted) << c.path;
    // Entries that name nothing must match nothing; taken as a prefix, an empty entry would ask
    // for every file.
    EXPECT_FALSE(FSUAE::ScoreWanted(QStringLiteral("a"), {QStringLiteral("/"), QStringLiteral("")}));
    EXPECT_FALSE(FSUAE::ScoreWanted(QStringLiteral("a"), {}));
}

TEST(ScoreSyncPaths, RefusesEveryPartThatCouldLeadOutOfTheFolder)
{
    // An empty list means refused. One bad part refuses the whole path: "Saves/../../x" does not
    // shrink to "Saves/x". An empty part counts as bad, which rules out leading, doubled and
    // trailing slashes, and so does a part with a colon or a backslash.
    struct Case {
        const char* path;
        QStringList parts;
    } const cases[] = {
        {"Saves/hi.dat", {"Saves", "hi.dat"}},
        {"hi score.dat", {"hi score.dat"}},
        {"", {}},
        {"/etc/passwd", {}},
        {"Saves/../../x", {}},
        {"..", {}},
        {"Saves/./hi.dat", {}},
        {"Saves//hi.dat", {}},
        {"Saves/", {}},
        {"C:/x", {}},
        {"C:x", {}},
        {"file.dat:stream", {}},
        {"Saves\\..\\x", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::SafeParts(QString::fromUtf8(c.path)), c.parts) << c.path;
}

TEST(ScoreSyncPaths, EncodesEachPartAndKeepsTheSeparators)
{
    // Only the slashes between parts stay as they are. Other letters are encoded by their UTF-8
    // bytes, so "ä" becomes %C3%A4.
    struct Case {
        const char* path;
        const char* encoded;
    } const cases[] = {
        {"Saves/My Game/hi score.dat", "Saves/My%20Game/hi%20score.dat"},
        {"a+b/c&d?e#f", "a%2Bb/c%26d%3Fe%23f"},
        {"ä.sav", "%C3%A4.sav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::EncodedPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.encoded)) << c.path;
}

TEST(ScoreSyncPaths, DownloadsComeOnlyFromWebAddresses)
{
    // The encoded path is appended to the base as it stands: a base ending in "/x" gives
    // "/xMy%20Game/a.sav", so a base that names a folder must bring its own final slash. Any
    // scheme other than http or https, or none at all, gives an empty address.
    struct Case {
        const char* base;
        const char* address;
    } const cases[] = {
        {"https://files.example/sync/", "https://files.example/sync/My%20Game/a.sav"},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/xMy%20Game/a.sav"},
        {"ftp://files.example/", ""},
        {"file:///tmp/", ""},
        {"javascript:alert(1)//", ""},
        {"", ""},
        {"/relative/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::DownloadAddress(QString::fromUtf8(c.base), QStringLiteral("My Game/a.sav")),
            QString::fromUtf8(c.address))
            << c.base;
}

TEST(ScoreSyncListing, ReadsFilesUntilTheFirstBadOne)
{
    // A listing counts as read when "files" is an array, even an empty one. An entry that is no
    // object or has no path ends the list but keeps those before it: "a", 7, "b" gives only "a".
    // When the listing is not read, its base stays empty too, even if the body has one.
    struct Case {
        const char* body;
        bool read;
        const char* base;
        QStringList paths;
    } const cases[] = {
        {R"({"base":"https://b/","files":[{"path":"a","md5":"AB"},{"path":"b/c"}]})", true, "https://b/",
            {"a", "b/c"}},
        {R"({"files":[{"path":"a"},7,{"path":"b"}]})", true, "", {"a"}},
        {R"({"files":[{"path":"a"},{"md5":"x"},{"path":"b"}]})", true, "", {"a"}},
        {R"({"files":[]})", true, "", {}},
        {R"({"base":"https://b/"})", false, "", {}},
        {R"({"files":{"path":"a"}})", false, "", {}},
        {"not json", false, "", {}},
        {"[1,2]", false, "", {}},
        {"", false, "", {}},
    };
    for (const Case& c : cases) {
        const FSUAE::SyncListing listing = FSUAE::ParseListing(c.body);
        EXPECT_EQ(listing.read, c.read) << c.body;
        EXPECT_EQ(listing.base, QString::fromUtf8(c.base)) << c.body;
        QStringList paths;
        for (const FSUAE::ListedFile& file : listing.files)
            paths.append(file.path);
        EXPECT_EQ(paths, c.paths) << c.body;
    }
    // The checksum keeps the letter case it came in. Reading with value(0) gives an empty entry,
    // not an access past the end, should the list be empty.
    EXPECT_EQ(FSUAE::ParseListing(R"({"files":[{"path":"a","md5":"AB"}]})").files.value(0).md5,
        QStringLiteral("AB"));
}

TEST(ScoreSyncProgress, ThePercentageIsWholeAndBounded)
{
    // The fraction is cut off, so 2 of 3 gives 66. More done than expected stays at 100, and a
    // total of 0 or less gives 0 instead of a division by zero.
    struct Case {
        int done;
        int total;
        int percent;
    } const cases[] = {{0, 1, 0}, {1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {5, 3, 100}, {1, 0, 0}, {0, -2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ProgressPercent(c.done, c.total), c.percent) << c.done << " of " << c.total;
}

TEST(ScoreSyncFolder, TheGameFolderHasTheNetworkPrefixAndASafeName)
{
    const FsuaeFolder folder;
    // Space, slash and backslash each become an underscore, so the name stays a single folder.
    EXPECT_EQ(FSUAE::GameSaveFolder(QStringLiteral("My Game/2\\x"), false),
        folder.Fsuae(QStringLiteral("Save States/My_Game_2_x")));
    EXPECT_EQ(FSUAE::GameSaveFolder(QStringLiteral("Puzzle"), true),
        folder.Fsuae(QStringLiteral("Save States/np_Puzzle")));
}

// A name that names no folder of its own gives no save folder: "Save States/.." would be the FS-UAE
// folder itself.
TEST(ScoreSyncFolder, ANameThatNamesNoFolderGivesNone)
{
    const FsuaeFolder folder;
    // Besides the dot names and the empty one, a name with a control character is refused, not
    // repaired.
    for (const char* name : {"..", ".", "", "Game\x01", "\x1b[2J", "a\rb"}) {
        EXPECT_EQ(FSUAE::GameSaveFolder(QString::fromUtf8(name), false), QString())
            << QByteArray(name).toPercentEncoding().toStdString();
    }
    // The prefix is part of the name that counts: "np_.." is an ordinary folder name, and so are
    // three dots.
    EXPECT_EQ(
        FSUAE::GameSaveFolder(QStringLiteral(".."), true), folder.Fsuae(QStringLiteral("Save States/np_..")));
    EXPECT_EQ(
        FSUAE::GameSaveFolder(QStringLiteral("..."), false), folder.Fsuae(QStringLiteral("Save States/...")));
}

// An online start that maps UAE's boot ROM keeps its files where its FS-UAE keeps its states.
TEST(ScoreSyncFolder, AStartsFolderIsTheOneItsFsuaeUses)
{
    const FsuaeFolder folder;
    // The suffix needs both an online start and a text with a hard drive or the uaegfx card; the
    // same hard drive offline keeps the plain folder. Files stored without it would lie where that
    // FS-UAE does not look.
    const struct {
        const char* text;
        bool network;
        const char* folder;
    } cases[] = {
        {"floppy_drive_0 = Game.adf\n", false, "Save States/My_Game"},
        {"floppy_drive_0 = Game.adf\n", true, "Save States/np_My_Game"},
        {"hard_drive_0 = Game\n", false, "Save States/My_Game"},
        {"hard_drive_0 = Game\n", true, "Save States/np_My_Game boot ROM"},
        {"graphics_card = uaegfx\n", true, "Save States/np_My_Game boot ROM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FSUAE::StartSaveFolder(QStringLiteral("My Game"), QString::fromUtf8(c.text), c.network),
            folder.Fsuae(QString::fromUtf8(c.folder)))
            << c.text << c.network;
    }
}

class ScoreSyncInside : public testing::Test {
protected:
    // Builds a save folder with a sibling outside it. "out" and "secret" link to the sibling,
    // "subLink" stays inside, and "dangling" points to a file that is never made. The folders come
    // first, since files and links need them.
    ScoreSyncInside()
    {
        QDir().mkpath(Folder() + "/sub");
        QDir().mkpath(Outside());
        Write(Folder() + "/sub/in.dat");
        Write(Folder() + "/plain");
        Write(Outside() + "/secret");
        QFile::link(Outside(), Folder() + "/out");
        QFile::link(Outside() + "/secret", Folder() + "/secret");
        QFile::link(Folder() + "/sub", Folder() + "/subLink");
        QFile::link(Folder() + "/gone", Folder() + "/dangling");
    }

    // The ASSERT needs a function returning void, so it could not stand in the constructor itself.
    // A failure leaves only this helper, and the constructor carries on.
    static void Write(const QString& file)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }

    QString Folder() const { return dir.filePath("save"); }
    QString Outside() const { return dir.filePath("outside"); }

    QTemporaryDir dir;
};

TEST_F(ScoreSyncInside, GivesOnlyItemsWhoseRealPlaceIsInside)
{
    // The last part may be missing, as "new.dat" is, but the folder holding it must exist, because
    // nothing is created here. A link is judged by where it leads. "dangling" is refused although
    // its target would lie inside, and "plain" is a file, so nothing can lie below it.
    struct Case {
        QStringList parts;
        bool inside;
    } const cases[] = {
        {{"sub", "in.dat"}, true},
        {{"sub", "new.dat"}, true},
        {{"subLink", "in.dat"}, true},
        {{"out", "secret"}, false},
        {{"out", "new"}, false},
        {{"secret"}, false},
        {{"dangling"}, false},
        {{"plain", "x"}, false},
        {{"missing", "x"}, false},
    };
    for (const Case& c : cases) {
        const QString item = FSUAE::ItemInside(Folder(), c.parts, false);
        EXPECT_EQ(!item.isEmpty(), c.inside) << c.parts.join('/').toStdString();
        if (c.inside) {
            // The result is the path as asked for, with links left in: "subLink/in.dat" does not
            // turn into "sub/in.dat".
            EXPECT_EQ(item, Folder() + '/' + c.parts.join('/'));
        }
    }
    // Without parts the item would be the save folder itself.
    EXPECT_TRUE(FSUAE::ItemInside(Folder(), {}, false).isEmpty());
}

// A download writes a file of the game inside its folder, making the folders on the way, but never a
// saved state FS-UAE would restore, in any letter case.
TEST_F(ScoreSyncInside, ADownloadNeverTargetsASavedState)
{
    EXPECT_EQ(FSUAE::DownloadTarget(Folder(), {"new", "hi.dat"}), Folder() + "/new/hi.dat");
    EXPECT_TRUE(QFileInfo(Folder() + "/new").isDir());
    // The ending alone decides, so "x.Uss" in a subfolder is refused as well, whatever its name.
    for (const QStringList& parts : {QStringList{"Saved State 1.uss"}, QStringList{"Saved State.USS"},
             QStringList{"fs-uae-state_3.uss"}, QStringList{"sub", "x.Uss"}})
        EXPECT_TRUE(FSUAE::DownloadTarget(Folder(), parts).isEmpty()) << parts.join('/').toStdString();
    EXPECT_TRUE(FSUAE::DownloadTarget(Folder(), {"out", "x.dat"}).isEmpty());
    EXPECT_TRUE(FSUAE::DownloadTarget(Folder(), {}).isEmpty());
}

TEST_F(ScoreSyncInside, MakesTheFoldersOnTheWayOnlyWhenAsked)
{
    // A plain lookup must leave no folders behind.
    EXPECT_TRUE(FSUAE::ItemInside(Folder(), {"a", "b", "c.dat"}, false).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Folder() + "/a"));
    // Both folders are made, but the file is left for the caller to write.
    EXPECT_EQ(FSUAE::ItemInside(Folder(), {"a", "b", "c.dat"}, true), Folder() + "/a/b/c.dat");
    EXPECT_TRUE(QFileInfo(Folder() + "/a/b").isDir());
    EXPECT_FALSE(QFileInfo::exists(Folder() + "/a/b/c.dat"));
    // A link out is not made into a way out by making folders behind it.
    EXPECT_TRUE(FSUAE::ItemInside(Folder(), {"out", "new", "c.dat"}, true).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Outside() + "/new"));
    // The save folder itself may be missing at first, and is then made as well.
    const QString fresh = dir.filePath("fresh");
    EXPECT_EQ(FSUAE::ItemInside(fresh, {"x.dat"}, true), fresh + "/x.dat");
    EXPECT_TRUE(QFileInfo(fresh).isDir());
}

} // namespace
