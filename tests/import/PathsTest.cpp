/*
 * Checks how the import matches patterns to real files, adds up their sizes, words sizes and
 * dates, and makes target paths. The trees are temporary folders on disk, since links, loops and
 * pipes matter here as much as names. A pattern goes through a Tree's Walk to an Item, and
 * FolderSize adds up that item under a Budget, which carries the stop flag, the entry limit and
 * the list that collects refusals. The later tests need no walk: they check texts, created folders
 * and the choice of a base folder.
 */
#include "OlderFolder.h"

#include "import/Items.h"
#include "import/Sizes.h"
#include "import/Tree.h"

#include <gtest/gtest.h>

namespace {

using namespace Import;

// What the walk gives, as "<kind> <path relative to the root>".
QString Walked(const OlderFolder& older, const QString& pattern)
{
    // True holds the tree to its root: a link that leads outside is refused, which the Kickstarts
    // case relies on.
    const Tree tree(older.Path(), true);
    const Item item = tree.Walk(pattern);
    if (item.None())
        return QStringLiteral("none");
    // Indexed by the number of the kind, so the texts must stand in the enum's order.
    static const char* const kinds[] = {"missing", "file", "folder", "refused"};
    return QLatin1String(kinds[int(item.kind)]) + QLatin1Char(' ') + tree.Relative(item.path);
}

TEST(ImportPaths, WalkFollowsPatternsWithoutRegardToCase)
{
    OlderFolder older;
    older.Write("fs-uae/FLOPPIES/a.adf", "a");
    older.Write("fs-uae/Data/Settings.INI", "s");
    older.Write("Backgrounds", "a file where a folder belongs");
    OlderFolder outside;
    outside.Write("secret", "x");
    older.Link("fs-uae/Kickstarts", outside.Path());
    older.Link("fs-uae/Themes", older.File("fs-uae/Data"));
    older.Pipe("fs-uae/Plugins");
    struct Case {
        const char* pattern;
        const char* walked;
    } const cases[] = {
        {"FS-UAE/Floppies/*", "folder fs-uae/FLOPPIES"},
        {"FS-UAE/Data/Settings.ini", "file fs-uae/Data/Settings.INI"},
        {"FS-UAE/CD-ROMs/*", "missing fs-uae/CD-ROMs"},
        {"FS-UAE/Nothing/Here/*", "missing fs-uae/Nothing/Here"}, {"Backgrounds/*", "file Backgrounds"},
        {"Backgrounds/More/*", "none"}, {"*", "folder "},
        {"FS-UAE/Kickstarts/*", "none"}, // a link out of the older folder
        {"FS-UAE/Themes/*", "folder fs-uae/Themes"}, // a link inside it
        {"FS-UAE/Plugins/*", "none"}, // a named pipe
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walked(older, c.pattern), QLatin1String(c.walked)) << c.pattern;
}

TEST(ImportPaths, LinksOutLoopsAndOddEntriesAreRefusedWithTheirReason)
{
    OlderFolder older;
    OlderFolder outside;
    // Big enough for the sum to show whether the link was followed: 10 without it, 5010 with it.
    outside.Write("big", QByteArray(5000, 'x'));
    older.Write("Top/a", "12345");
    older.Link("Top/out", outside.File("big"));
    older.Link("Top/up", older.File("Top"));
    older.Link("Top/self", older.File("Top/self"));
    older.Link("Top/gone", older.File("nothing"));
    older.Link("Top/inside", older.File("Top/a"));
    older.Pipe("Top/pipe");
    const Tree tree(older.Path(), true);
    Refusals refused;
    Budget budget{nullptr, kMaxEntries, 0, &refused};
    EXPECT_EQ(FolderSize(tree, tree.Walk("Top/*"), 0, budget), 10); // the file and the link inside
    QStringList seen;
    for (const Refusal& refusal : refused)
        seen.append(refusal.path + QStringLiteral(": ") + refusal.reason);
    // Sorted, so that the comparison does not depend on the order in which the folder was read.
    seen.sort();
    EXPECT_EQ(seen,
        QStringList({"Top/gone: the link leads nowhere", "Top/out: the link leads out of the older folder",
            "Top/pipe: not a plain file or folder", "Top/self: the link loops", "Top/up: the link loops"}));
    // Here the user's own links to other disks are followed.
    const Tree here(older.Path(), false);
    Budget hereBudget;
    EXPECT_EQ(FolderSize(here, here.Walk("Top/*"), 0, hereBudget), 5010);
}

TEST(ImportPaths, SizesCountFilesToTheDepthLimitAndStopAtTheEntryLimit)
{
    OlderFolder older;
    older.Folder("Empty");
    older.Deep("Deep", 16, "17 levels down");
    older.Deep("Deeper", 17, "too deep");
    for (int i = 0; i < 5; ++i)
        older.Write(QStringLiteral("Many/f%1").arg(i), "12");
    const Tree tree(older.Path(), true);
    const auto size = [&](const char* pattern, qint64 limit = kMaxEntries) {
        Budget budget{nullptr, limit, 0, nullptr};
        return FolderSize(tree, tree.Walk(QLatin1String(pattern)), 0, budget);
    };
    EXPECT_EQ(size("Empty/*"), 0);
    // -1 tells a missing folder from an empty one, which gives 0.
    EXPECT_EQ(size("Missing/*"), -1);
    EXPECT_EQ(size("Deep/*"), 14); // the file in the 16th folder level counts
    EXPECT_EQ(size("Deeper/*"), 0); // a folder 17 levels down counts nothing
    EXPECT_EQ(size("Many/*"), 10);
    Refusals refused;
    // Three of the five 2-byte files are counted: the sum so far, 6, is returned, and a single
    // refusal tells that it is partial.
    Budget limited{nullptr, 3, 0, &refused};
    EXPECT_EQ(FolderSize(tree, tree.Walk("Many/*"), 0, limited), 6);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].reason.startsWith("more than 3 entries")) << refused[0].reason.toStdString();

    // Set before the start, so nothing is counted and the result is 0, not the -1 of a missing
    // folder.
    std::atomic<bool> stop{true};
    Budget stopped{&stop, kMaxEntries, 0, nullptr};
    EXPECT_EQ(FolderSize(tree, tree.Walk("Many/*"), 0, stopped), 0);
}

TEST(ImportPaths, SizeAndDateTexts)
{
    // The unit is chosen from the bytes before rounding: 1048575 is one short of a MB, so it stays
    // in KB and rounds up to 1024.0.
    const std::pair<qint64, const char*> sizes[] = {{-1, "-"}, {0, "0 bytes"}, {1023, "1023 bytes"},
        {1024, "1.0 KB"}, {1536, "1.5 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},
        {1073741823, "1024.0 MB"}, {1073741824, "1.00 GB"}, {5368709120, "5.00 GB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(SizeText(bytes), QLatin1String(text)) << bytes;
    EXPECT_EQ(DateText(0), "no date");
    EXPECT_EQ(DateText(-5), "no date");
    // A local time, so the expected text does not depend on the time zone of the machine.
    const QDateTime moment(QDate(2021, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(DateText(double(moment.toSecsSinceEpoch())), "2021-03-04 05:06:07");
}

TEST(ImportPaths, MakePathCreatesTheFoldersAPatternNeeds)
{
    OlderFolder here;
    EXPECT_EQ(MakePath(here.Path(), "FS-UAE/Data/Devs/Keyboards/*"), here.File("FS-UAE/Data/Devs/Keyboards"));
    EXPECT_TRUE(QFileInfo(here.File("FS-UAE/Data/Devs/Keyboards")).isDir());
    // A final * is dropped and the whole path made, while a final file name gets only the folders
    // above it.
    EXPECT_EQ(MakePath(here.Path(), "Other/Data/Settings.ini"), here.File("Other/Data/Settings.ini"));
    EXPECT_TRUE(QFileInfo(here.File("Other/Data")).isDir());
    EXPECT_FALSE(QFileInfo::exists(here.File("Other/Data/Settings.ini")));
    // A folder here whose name differs only in case is used.
    here.Folder("backgrounds");
    EXPECT_EQ(MakePath(here.Path(), "Backgrounds/*"), here.File("backgrounds"));
    EXPECT_EQ(MakePath(here.Path(), "*"), here.Path());
    // A file where a folder must go, and no base: none.
    here.Write("Blocked", "file");
    EXPECT_EQ(MakePath(here.Path(), "Blocked/*"), QString());
    EXPECT_EQ(MakePath(here.Path(), "Blocked/x/*"), QString());
    EXPECT_EQ(MakePath(QString(), "Backgrounds/*"), QString());
}

TEST(ImportPaths, ItemsGoToTheFsuaeFolderInUseAndBesideTheProgram)
{
    const Here here{"/prog", "/elsewhere/fs", "/prog/Game-Settings"};
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"FS-UAE/Floppies/*", "/elsewhere/fs", "Floppies/*"},
        {"FS-UAE/Data/Settings.ini", "/elsewhere/fs", "Data/Settings.ini"},
        {"Game-Settings/*", "/prog/Game-Settings", "*"},
        {"Backgrounds/*", "/prog", "Backgrounds/*"},
    };
    // A first part that has its own folder is taken off the rest, as FS-UAE is; Backgrounds has
    // none, so it stays and the program folder is the base.
    for (const auto& [pattern, base, rest] : cases) {
        QString left;
        EXPECT_EQ(here.Base(QLatin1String(pattern), left), QLatin1String(base)) << pattern;
        EXPECT_EQ(left, QLatin1String(rest)) << pattern;
    }
    // Asserted, not expected, because last() needs a list that is not empty.
    ASSERT_EQ(ItemTable().size(), 18);
    EXPECT_EQ(ItemTable().last().pattern, kCustomPattern);
}

} // namespace
