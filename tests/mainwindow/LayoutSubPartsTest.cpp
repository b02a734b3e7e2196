// Sub-parts: their edges (`lay_blue`), their order inside a box ("lay_sub_" and the box id) and the
// spots of stacked strips.

#include "LayoutFakeHost.h"

namespace {

class LayoutSubPartsTest : public LayoutTest {
protected:
    // Joins the edge letters (t or b) of the twelve sub-parts into one string, so a case compares
    // them together. The position is the id's place in the list: fh is first, xc eleventh, xt
    // last.
    QString Edges()
    {
        QString edges;
        for (const char* id : {"fh", "sr", "pn", "pt", "pv", "pa", "xa", "xl", "xi", "xb", "xc", "xt"})
            edges += layout.LayBlue(QString::fromUtf8(id));
        return edges;
    }

    PanelLayout layout{host};
};

TEST_F(LayoutSubPartsTest, EdgesByDefaultAndFromTheSetting)
{
    // An xt without its own entry follows xc: "xc=t" turns the last two letters to "tt", while
    // adding "xt=b" gives "tb". Case is ignored and a bad value is passed over, so "fh=x;fh=b"
    // gives b. Spaces round the "=" or a whole word such as "bottom" leave the default.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ttbbtttbbbbb"},
        {"xc=t", "ttbbtttbbbtt"},
        {"xc=t;xt=b", "ttbbtttbbbtb"},
        {"fh=x;fh=b", "btbbtttbbbbb"},
        {"FH=B;;zz=t;pn=T;pa=b", "bttbtbtbbbbb"},
        {"fh = b;sr=bottom", "ttbbtttbbbbb"},
    };
    for (const auto& [stored, edges] : cases) {
        Setting("lay_blue", stored);
        EXPECT_EQ(Edges(), QString::fromUtf8(edges)) << stored;
    }
}

TEST_F(LayoutSubPartsTest, SetLayBlueReplacesTheIdsEntriesAtTheEnd)
{
    // Both fh entries go, whatever their case, as do the empty ones. The new entry lands behind
    // xc.
    Setting("lay_blue", ";fh=b;;xc=t;FH=x");
    layout.SetLayBlue(QStringLiteral("fh"), QStringLiteral("t"));
    EXPECT_EQ(Stored("lay_blue"), QStringLiteral("xc=t;fh=t"));
    layout.SetLayBlue(QStringLiteral("xt"), QStringLiteral("b"));
    EXPECT_EQ(Stored("lay_blue"), QStringLiteral("xc=t;fh=t;xt=b"));
    EXPECT_EQ(layout.LayBlue(QStringLiteral("xt")), QStringLiteral("b"));
}

TEST_F(LayoutSubPartsTest, SubOrderKeepsEachBuiltInIdOnce)
{
    // The unknown zz and the second pt are dropped, then the missing pn is added at the end.
    Setting("lay_sub_1", "pt,zz,pt");
    EXPECT_EQ(
        layout.SubOrder(QStringLiteral("1")), (QStringList{QStringLiteral("pt"), QStringLiteral("pn")}));
    Setting("lay_sub_L", "");
    EXPECT_EQ(
        layout.SubOrder(QStringLiteral("L")), (QStringList{QStringLiteral("xa"), QStringLiteral("xl")}));
    Setting("lay_sub_C", "XC, xt");
    EXPECT_EQ(
        layout.SubOrder(QStringLiteral("c")), (QStringList{QStringLiteral("xc"), QStringLiteral("xt")}));
    // Box G has no sub-parts to order, so even a known id such as sr is not taken in.
    Setting("lay_sub_G", "sr");
    EXPECT_TRUE(layout.SubOrder(QStringLiteral("G")).isEmpty());
}

TEST_F(LayoutSubPartsTest, SpotsOfStackedStrips)
{
    // At the top xa takes 34, so the free area starts at 134. At the bottom xl fills 472 to 500,
    // and the area ends 8 above it, at 464.
    QHash<QString, int> spots = layout.SubSpots(QStringLiteral("L"), 100, 500);
    EXPECT_EQ(spots,
        (QHash<QString, int>{{QStringLiteral("xa"), 100}, {QStringLiteral("top"), 134},
            {QStringLiteral("xl"), 472}, {QStringLiteral("bot"), 464}}));
    // Both strips sit at the bottom: xt is 52 high, 420 to 472, with xc below it down to 500.
    spots = layout.SubSpots(QStringLiteral("C"), 100, 500);
    EXPECT_EQ(spots,
        (QHash<QString, int>{{QStringLiteral("xt"), 420}, {QStringLiteral("xc"), 472},
            {QStringLiteral("top"), 100}, {QStringLiteral("bot"), 412}}));
    spots = layout.SubSpots(QStringLiteral("G"), 100, 500);
    EXPECT_EQ(spots, (QHash<QString, int>{{QStringLiteral("top"), 100}, {QStringLiteral("bot"), 500}}));

    // Both chat strips at the top, chat buttons first: the order runs top to bottom at either edge.
    Setting("lay_blue", "xc=t");
    Setting("lay_sub_C", "xc,xt");
    // The entry for xc moves xt as well. From 100, 28 for xc and a gap of 8 put xt at 136, and its
    // 52 bring the free area to 188.
    spots = layout.SubSpots(QStringLiteral("C"), 100, 500);
    EXPECT_EQ(spots,
        (QHash<QString, int>{{QStringLiteral("xc"), 100}, {QStringLiteral("xt"), 136},
            {QStringLiteral("top"), 188}, {QStringLiteral("bot"), 500}}));
}

TEST_F(LayoutSubPartsTest, HeightsAndGripIds)
{
    EXPECT_EQ(PanelLayout::SubPartH(QStringLiteral("xt")), 52);
    EXPECT_EQ(PanelLayout::SubPartH(QStringLiteral("XA")), 34);
    EXPECT_EQ(PanelLayout::SubPartH(QStringLiteral("pn")), 36);
    EXPECT_EQ(PanelLayout::BlueIds({QStringLiteral("pn"), QStringLiteral("pt")}),
        (QStringList{QStringLiteral("blue:pn"), QStringLiteral("blue:pt")}));
}

} // namespace
