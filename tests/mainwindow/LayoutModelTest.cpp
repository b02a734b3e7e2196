// Saved layout strings, their repair and conversion from the older settings, and the saved sizes.

#include "LayoutFakeHost.h"

#include <QFile>

namespace {

// Covers how PanelLayout turns stored texts into a usable layout and keeps column widths and box
// heights. LayStr reads `lay2_p` or `lay2_f`, repairs it, and builds a layout from the older
// `lay_` settings only if the new one is absent. Reading must not write anything back. Sizes work
// differently: they are loaded once into tables, changed there, and stored by SaveLaySizes.
class LayoutModelTest : public LayoutTest {
protected:
    PanelLayout layout{host};
};

struct SettingsCase {
    std::vector<std::pair<const char*, const char*>> settings;
    const char* area;
    const char* expected;
};

TEST_F(LayoutModelTest, LayStrRepairsOrConvertsTheSavedLayout)
{
    // Repair drops unknown ids, duplicates in any case and empty columns, then appends missing ids
    // to the last column: "G|F" becomes "G|F,1,2,4,3". In the older settings P stands for the
    // column built from `lay_panel`, where 4 follows 2: "321" gives "3,2,4,1". A P between the
    // other two moves to the end, so "GPF" gives G, F, P. An older order that lacks a letter or
    // has a wrong one is replaced by the default.
    const SettingsCase cases[] = {
        {{}, "p", "F|G|1,2,4,3"},
        {{}, "f", "L|I,R,B|C"},
        {{{"lay2_p", "G|F"}}, "p", "G|F,1,2,4,3"},
        {{{"lay2_p", "F||G|1,2,4,3|"}}, "p", "F|G|1,2,4,3"},
        {{{"lay2_p", "F,F|G|1,2,4,3,L"}}, "p", "F|G|1,2,4,3"},
        {{{"lay2_p", "X|Y,Z"}}, "p", "F,G,1,2,4,3"},
        {{{"lay2_p", "   "}}, "p", "F,G,1,2,4,3"},
        {{{"lay2_p", " f | G |1, 2 ,4,3"}}, "p", "f|G|1,2,4,3"},
        {{{"lay2_p", "f|F,G|1,2,4,3"}}, "p", "f|G|1,2,4,3"},
        {{{"lay2_f", "c|l"}}, "f", "c|l,I,R,B"},
        {{{"lay_cols", "GPF"}}, "p", "G|F|1,2,4,3"},
        {{{"lay_cols", "FPG"}}, "p", "F|G|1,2,4,3"},
        {{{"lay_cols", "gpf"}}, "p", "G|F|1,2,4,3"},
        {{{"lay_cols", "PGF"}, {"lay_panel", "321"}}, "p", "3,2,4,1|G|F"},
        {{{"lay_cols", "FG"}, {"lay_panel", "213"}}, "p", "F|G|2,4,1,3"},
        {{{"lay_cols", ""}, {"lay_panel", "312"}}, "p", "F|G|3,1,2,4"},
        {{{"lay_cols", "FGX"}, {"lay_panel", "12"}}, "p", "F|G|1,2,4,3"},
        {{{"lay_frcols", "CMF"}, {"lay_frmid", "BRI"}}, "f", "C|B,R,I|L"},
        {{{"lay_frcols", "CMF"}, {"lay2_f", "I|L|C"}}, "f", "I|L|C,R,B"},
        {{{"lay_cols", "GPF"}, {"lay2_p", "F|G|1,2,4,3"}}, "p", "F|G|1,2,4,3"},
    };
    for (const SettingsCase& c : cases) {
        // Without this, a `lay2_p` from an earlier case would take precedence over the older
        // settings of a later one.
        Prefs::Clear();
        for (const auto& [key, value] : c.settings)
            Setting(key, value);
        EXPECT_EQ(layout.LayStr(QString::fromUtf8(c.area)), QString::fromUtf8(c.expected))
            << c.area << " with " << (c.settings.empty() ? "nothing" : c.settings.front().second);
    }
}

TEST_F(LayoutModelTest, ReadingNeverWritesTheRepairBack)
{
    // The text needs repair, so a write-back would show both in the stored value and in the bytes
    // of the settings file.
    Setting("lay2_p", "F,F|G|X");
    const QByteArray before = folder.Read(QStringLiteral("UserData/pelloquin-settings.ini"));
    EXPECT_EQ(layout.LayStr(QStringLiteral("p")), QStringLiteral("F|G,1,2,4,3"));
    EXPECT_EQ(Stored("lay2_p"), QStringLiteral("F,F|G|X"));
    EXPECT_EQ(folder.Read(QStringLiteral("UserData/pelloquin-settings.ini")), before);
}

TEST_F(LayoutModelTest, LayOrderKeepsAValidOrderAsStoredElseTheDefault)
{
    // Valid means each letter of the default exactly once, in any case. An extra, missing or
    // doubled letter rejects the whole order.
    const std::pair<const char*, const char*> cases[] = {
        {"gfp", "gfp"},
        {"FGPX", "FGP"},
        {"FG", "FGP"},
        {"FFG", "FGP"},
        {"", "FGP"},
    };
    for (const auto& [stored, expected] : cases) {
        Setting("lay_cols", stored);
        EXPECT_EQ(
            layout.LayOrder(QStringLiteral("lay_cols"), QStringLiteral("FGP")), QString::fromUtf8(expected))
            << stored;
    }
    Setting("lay_cols", "GPF");
    // LayOrder would return "GPF" here; LayCols also moves the P out of the middle.
    EXPECT_EQ(layout.LayCols(), QStringLiteral("GFP"));
    EXPECT_EQ(layout.LayPanel(), QStringLiteral("123"));
    EXPECT_EQ(layout.LayFrCols(), QStringLiteral("FMC"));
    EXPECT_EQ(layout.LayFrMid(), QStringLiteral("IRB"));
}

TEST_F(LayoutModelTest, LoadSizesDropsEntriesWithoutKeyOrPositiveNumber)
{
    // Of repeated keys the last good value counts, so F is 320. A bad one doesn't erase an earlier
    // good one: below, "1=7x" leaves 240 in place.
    Setting("lay2_w", "F=300;G=abc;=5;1=0;2=-4;4;F=320");
    const NoCaseTable<int> sizes = layout.LoadSizes(QStringLiteral("lay2_w"));
    EXPECT_EQ(sizes.Keys(), QStringList{QStringLiteral("F")});
    EXPECT_EQ(sizes.Value(QStringLiteral("f")), 320);

    Setting("lay2_h", "1=240;1=7x;c=90");
    const NoCaseTable<int> heights = layout.LoadSizes(QStringLiteral("lay2_h"));
    EXPECT_EQ(heights.Value(QStringLiteral("1")), 240);
    EXPECT_EQ(heights.Value(QStringLiteral("C")), 90);
    EXPECT_EQ(heights.Size(), 2);
}

TEST_F(LayoutModelTest, SizesSaveEveryEntryIncludingKeysNoColumnMatches)
{
    // The key keeps its leading blank and so doesn't match F. Saving must still carry it along
    // with the entries added below.
    Setting("lay2_w", " F=300;1=240");
    layout.LayWD().Set(QStringLiteral("G"), 500);
    layout.LayHD().Set(QStringLiteral("2"), 120);
    layout.SaveLaySizes();

    const NoCaseTable<int> widths = layout.LoadSizes(QStringLiteral("lay2_w"));
    EXPECT_EQ(widths.Value(QStringLiteral(" F")), 300);
    EXPECT_FALSE(widths.Has(QStringLiteral("F")));
    EXPECT_EQ(widths.Value(QStringLiteral("1")), 240);
    EXPECT_EQ(widths.Value(QStringLiteral("G")), 500);
    EXPECT_EQ(Stored("lay2_h"), QStringLiteral("2=120"));
}

TEST_F(LayoutModelTest, EmptySizesSaveAsEmptyTexts)
{
    layout.SaveLaySizes();
    EXPECT_EQ(Stored("lay2_w"), QString());
    EXPECT_EQ(Stored("lay2_h"), QString());
}

TEST_F(LayoutModelTest, SizesLoadOnceUntilDropped)
{
    Setting("lay2_w", "F=300");
    layout.LayInit();
    // The tables are already loaded, so this newer value goes unseen until DropLaySizes makes the
    // next access read again.
    Setting("lay2_w", "F=400");
    layout.LayInit();
    EXPECT_EQ(layout.LayWD().Value(QStringLiteral("F")), 300);
    layout.DropLaySizes();
    EXPECT_EQ(layout.LayWD().Value(QStringLiteral("F")), 400);
}

// The word comes back as stored, so code that compares it must ignore case. Blanks are not
// trimmed, which turns " menu" into the fallback "chips".
TEST_F(LayoutModelTest, VerWhereAcceptsMenuAndStartInAnyCase)
{
    const std::pair<const char*, const char*> cases[] = {{"menu", "menu"}, {"MENU", "MENU"},
        {"Start", "Start"}, {"", "chips"}, {"banana", "chips"}, {" menu", "chips"}};
    for (const auto& [stored, expected] : cases) {
        Setting("ver_where", stored);
        EXPECT_EQ(layout.VerWhere(), QString::fromUtf8(expected)) << stored;
    }
    Prefs::Clear();
    EXPECT_EQ(layout.VerWhere(), QStringLiteral("chips"));
}

} // namespace
