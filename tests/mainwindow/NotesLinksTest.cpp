// Web links in the game page's notes: what counts as a link, where it lies in characters, and what a
// click opens.

#include "mainwindow/gamepage/NoteLinks.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Checks the three steps from note text to opened page: Find lists the links in text order with
// their start, length and address, At picks the one under a character position, and Openable gives
// the address a click opens. Offsets are in characters of the same text that was searched, so At
// is only meaningful with the list found in that text.
struct FoundLink {
    qsizetype start;
    const char* url;
};

struct LinkCase {
    const char* text;
    std::vector<FoundLink> links;
};

TEST(NotesLinks, FindsLinksAndTheirCharacterOffsets)
{
    // A link may not start right after a letter, digit, "@", "/", "-" or ".", and closing
    // punctuation is left off its end. In the "sites:" row the first link starts at 7 and is 24
    // long, and " and " takes 5 more, so the second starts at 36. The accented row starts at 6,
    // where UTF-8 bytes would give 9.
    const LinkCase cases[] = {
        {"See https://example.org/a.", {{4, "https://example.org/a"}}},
        {"(www.example.org) and more", {{1, "www.example.org"}}},
        {"mail me@www.example.org or a/http://x.org or x-www.y.org", {}},
        {"ahttp://x.org 1www.x.org .www.x.org", {}},
        {"www.a", {{0, "www.a"}}},
        {"www..", {}},
        {"go http://x.org/\"quoted\" or http://y.org<b>", {{3, "http://x.org/"}, {28, "http://y.org"}}},
        {"HTTPS://EXAMPLE.ORG!", {{0, "HTTPS://EXAMPLE.ORG"}}},
        {"two: http://a.org, http://b.org;", {{5, "http://a.org"}, {19, "http://b.org"}}},
        {"\u00e9t\u00e9 \u00e0 http://a.org/\u00fc", {{6, "http://a.org/\u00fc"}}},
        {"sites: lemonamiga.com/game?id=1 and hol.abime.net/42]",
            {{7, "lemonamiga.com/game?id=1"}, {36, "hol.abime.net/42"}}},
        {"trailing: http://a.org/x.,;:!?)]}'", {{10, "http://a.org/x"}}},
        {"", {}},
    };
    for (const LinkCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QList<NoteLinks::Link> links = NoteLinks::Find(text);
        // ASSERT, because the loop below indexes links by the expected count.
        ASSERT_EQ(links.size(), qsizetype(c.links.size())) << c.text;
        for (size_t i = 0; i < c.links.size(); ++i) {
            EXPECT_EQ(links[i].start, c.links[i].start) << c.text;
            EXPECT_EQ(links[i].url, QString::fromUtf8(c.links[i].url)) << c.text;
            EXPECT_EQ(links[i].length, links[i].url.size()) << c.text;
            EXPECT_EQ(text.mid(links[i].start, links[i].length), links[i].url) << c.text;
        }
    }
}

// A link opens the host it shows: an address whose written host is a user name before "@" (or hides
// the host otherwise) is no link at all.
TEST(NotesLinks, OnlyAddressesThatShowTheirRealHostAreLinks)
{
    // An empty second value means no link. What matters is where the "@" stands: before the first
    // slash it refuses the address, while in a path, query or fragment it is kept. A port alone is
    // fine.
    const std::pair<const char*, const char*> cases[] = {
        {"www.host@evil.example/x", ""},
        {"see http://good.example@evil.example/x", ""},
        {"https://good.example:pw@evil.example", ""},
        {"lemonamiga.com@evil.example/game", ""},
        {"http://good.example\\@evil.example/", ""},
        {"http://g%6Fod.example/", ""},
        {"www.good.example/a@b", "www.good.example/a@b"},
        {"http://good.example:8080/x?mail=a@b#c@d", "http://good.example:8080/x?mail=a@b#c@d"},
        {"https://Good.Example/", "https://Good.Example/"},
    };
    for (const auto& [text, link] : cases) {
        const QList<NoteLinks::Link> links = NoteLinks::Find(QString::fromUtf8(text));
        EXPECT_EQ(links.isEmpty() ? QString() : links[0].url, QString::fromUtf8(link)) << text;
        // Also makes sure that the rest of an address is not picked up as a second link.
        EXPECT_LE(links.size(), 1) << text;
    }
}

TEST(NotesLinks, WhatAClickOpens)
{
    // An address without a scheme gets https; one that has a scheme is left as written, capitals
    // and plain http included.
    const std::pair<const char*, const char*> cases[]
        = {{"www.example.org", "https://www.example.org"}, {"lemonamiga.com/x", "https://lemonamiga.com/x"},
            {"HTTP://A.ORG", "HTTP://A.ORG"}, {"https://a.org", "https://a.org"}};
    for (const auto& [link, opened] : cases)
        EXPECT_EQ(NoteLinks::Openable(QString::fromUtf8(link)), QString::fromUtf8(opened));
}

TEST(NotesLinks, TheLinkUnderACharacter)
{
    const QList<NoteLinks::Link> links = NoteLinks::Find(QStringLiteral("a http://b.org c www.d.org"));
    ASSERT_EQ(links.size(), 2);
    // A link covers its start up to but not including start plus length: the first runs from 2 to
    // 13, so 14 finds nothing. Position 26 is the end of the text, just past the last link.
    const std::pair<qsizetype, const char*> cases[] = {{0, ""}, {1, ""}, {2, "http://b.org"},
        {13, "http://b.org"}, {14, ""}, {17, "www.d.org"}, {25, "www.d.org"}, {26, ""}};
    for (const auto& [position, url] : cases)
        EXPECT_EQ(NoteLinks::At(links, position), QString::fromUtf8(url)) << position;
}

} // namespace
