/*
 * Checks the Links menu's data without any window: rows are read from a catalogue, then turned
 * into entries that start with the home page and are split by separators. The tests take these two
 * steps apart, so the rules for entries run on rows written by hand and the reading runs on small
 * databases. The spelling helpers for addresses and captions are checked on their own.
 */
#include "mainwindow/menus/LinkEntries.h"

#include "support/ProgramFolder.h"
#include "support/SqlFixture.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

namespace MenuLinksTestFile {

using MenuLinks::Entry;
using MenuLinks::Row;

// The leading false marks an entry that is a link; kSep has true there and leaves both texts
// empty.
Entry Link(const char* label, const char* address)
{
    return Entry{false, QLatin1String(label), QLatin1String(address)};
}

const Entry kSep{true, {}, {}};
const Entry kHome = Link("FS-UAE Homepage", "https://fs-uae.net/");

struct LinksCase {
    const char* name;
    QList<Row> rows;
    QList<Entry> entries;
};

// Most cases are about labels and categories, so the address has a default that is accepted as a
// web address.
Row R(qint64 cat, const char* label, const char* url = "https://a.example/x")
{
    return Row{cat, QLatin1String(label), QLatin1String(url)};
}

TEST(MenuLinks, EntriesFollowTheSeparatorAndSkippingRules)
{
    // A separator is due after a dash row or a change of category, but is placed only when another
    // link follows. Take A in category 1, a dash, then "---" and B in category 2: the two dashes
    // and the change of category ask three times, yet one separator stands before B. After A with
    // only a dash behind it, none is added.
    const LinksCase cases[] = {
        {"no rows: the home page alone", {}, {kHome}},
        {"two categories",
            {R(1, "A", "https://a.example/"), R(1, "B", "https://b.example/"),
                R(2, "C", "http://c.example/")},
            {kHome, kSep, Link("A", "https://a.example/"), Link("B", "https://b.example/"), kSep,
                Link("C", "http://c.example/")}},
        {"a dash row between two links", {R(1, "A"), R(1, "-"), R(1, "B")},
            {kHome, kSep, Link("A", "https://a.example/x"), kSep, Link("B", "https://a.example/x")}},
        {"dash rows in two categories give one separator", {R(1, "A"), R(1, "-"), R(2, "---"), R(2, "B")},
            {kHome, kSep, Link("A", "https://a.example/x"), kSep, Link("B", "https://a.example/x")}},
        {"a trailing dash row and an empty label add nothing", {R(1, "A"), R(1, "  "), R(1, "-")},
            {kHome, kSep, Link("A", "https://a.example/x")}},
        {"label and address trimmed", {R(1, "  A  ", "  https://a.example/x \n")},
            {kHome, kSep, Link("A", "https://a.example/x")}},
        {"the home page in another spelling is left out",
            {R(1, "Home", "HTTPS://WWW.FS-UAE.NET//"), R(1, "Docs", "https://fs-uae.net/docs/")},
            {kHome, kSep, Link("Docs", "https://fs-uae.net/docs/")}},
        {"non-web schemes never appear",
            {R(1, "F", "file:///etc/passwd"), R(1, "X", "httpx://a.example/"),
                R(1, "J", "javascript:alert(1)"), R(1, "N", "http:no-host"), R(1, "W", "https://w.example/")},
            {kHome, kSep, Link("W", "https://w.example/")}},
        {"a category change counts although its first rows are skipped",
            {R(1, "A"), R(2, "bad", "ftp://x.example/"), R(2, "B")},
            {kHome, kSep, Link("A", "https://a.example/x"), kSep, Link("B", "https://a.example/x")}},
        {"a skipped row keeps the separator flag", {R(1, "bad", "mailto:x@y"), R(1, "A")},
            {kHome, kSep, Link("A", "https://a.example/x")}},
    };
    for (const LinksCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares whole lists, so a surplus separator or a wrong order fails as well as a missing
        // link.
        EXPECT_EQ(MenuLinks::Entries(c.rows), c.entries);
    }
}

TEST(MenuLinks, SameSiteAndCaptions)
{
    const std::pair<const char*, const char*> sites[] = {
        {"https://www.Example.org/", "example.org"},
        {"http://example.org///", "example.org"},
        {"example.org", "example.org"},
        {"https://www.example.org/sub/page/", "example.org/sub/page"},
        {"https://example.org/?q=www.", "example.org/?q=www."},
    };
    for (const auto& [address, form] : sites)
        EXPECT_EQ(MenuLinks::SameSite(QLatin1String(address)), QLatin1String(form)) << address;
    EXPECT_EQ(MenuLinks::Caption(QStringLiteral("Tips & Tricks")), QStringLiteral("Tips && Tricks"));
    // Each ampersand is doubled by itself, so two become four. A pair already in the label is text
    // and not taken as escaped.
    EXPECT_EQ(MenuLinks::Caption(QStringLiteral("&&")), QStringLiteral("&&&&"));
}

TEST(MenuLinks, ReadsActiveLinksInCatalogueOrder)
{
    ProgramFolder folder;
    const QString file = folder.File(QStringLiteral("links.sqlite"));
    // Categories 2 and 3 share the sort order 1 and category 1 has 2, so it comes last although
    // its number is lowest. Link 14 is not active and link 15 names a category that does not
    // exist; both must be missing from the result.
    ASSERT_TRUE(MakeDatabase(file,
        QStringLiteral(
            "CREATE TABLE link_categories (category_id INTEGER PRIMARY KEY, sort_order INTEGER);"
            "CREATE TABLE links (link_id INTEGER PRIMARY KEY, category_id INTEGER, label TEXT, url TEXT,"
            " is_active INTEGER, sort_order INTEGER);"
            "INSERT INTO link_categories VALUES (1, 2), (2, 1), (3, 1);"
            "INSERT INTO links VALUES (10, 1, 'one-b', 'https://b/', 1, 2), (11, 1, 'one-a', 'https://a/', "
            "1, 1),"
            " (12, 2, 'two', 'https://t/', 1, 0), (13, 3, 'three', 'https://3/', 1, 0),"
            " (14, 1, 'off', 'https://off/', 0, 0), (15, 9, 'orphan', 'https://o/', 1, 0),"
            " (16, 1, 'one-a2', 'https://a2/', 1, 1);")));
    SQLite::Database db(file.toStdString());
    QStringList labels;
    for (const Row& row : MenuLinks::Read(db))
        labels.append(QString::number(row.cat) + QLatin1Char(':') + row.label);
    // Within category 1 the links 11 and 16 share the sort order 1 and come by their number, then
    // link 10 with 2 follows. Categories with equal order also come by number, so "2:two" stands
    // before "3:three".
    EXPECT_EQ(labels, QStringList({"2:two", "3:three", "1:one-a", "1:one-a2", "1:one-b"}));
}

TEST(MenuLinks, ACatalogueWithoutLinkTablesGivesNoRows)
{
    ProgramFolder folder;
    const QString file = folder.File(QStringLiteral("bare.sqlite"));
    // A valid database with an unrelated table: the missing link tables must give an empty list
    // and not an exception.
    ASSERT_TRUE(MakeDatabase(file, QStringLiteral("CREATE TABLE games (id INTEGER);")));
    SQLite::Database db(file.toStdString());
    EXPECT_TRUE(MenuLinks::Read(db).isEmpty());
}

} // namespace MenuLinksTestFile
