/*
 * Checks the decisions behind the window's look on plain values, with no window or stored
 * preferences: how see-through a colour is, where a picture goes, which scroll bars show, which
 * menu entries are ticked and which text sizes fit. Settings come in as stored text, so many cases
 * feed in unknown, empty or differently cased words and expect a fixed fallback. Mark functions
 * that return an optional use nullopt for an entry that takes no tick at all, as opposed to false
 * for one that is unticked. The size found by LargestFittingSize is of the kind SizeCaption and
 * SizeTooLarge take as their second argument.
 */
#include "mainwindow/appearance/LookRules.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(LookRules, SeeThroughLevels)
{
    // Only the exact texts "1", "2" and "3" give transparency. Everything else means solid, even "
    // 2", as spaces are not trimmed.
    const std::pair<const char*, int> cases[]
        = {{"0", 0}, {"1", 70}, {"2", 128}, {"3", 190}, {"4", 0}, {"", 0}, {"x", 0}, {" 2", 0}};
    for (const auto& [level, alpha] : cases)
        EXPECT_EQ(LookRules::SeeAlphaFor(QLatin1String(level)), alpha) << level;
}

TEST(LookRules, SeeColourDividesTheTransparency)
{
    const QColor accent(0x11, 0x22, 0x33);
    // Transparency 128 is alpha 127; a third of it (42) is alpha 213.
    EXPECT_EQ(LookRules::SeeColor(accent, 128, 1).alpha(), 127);
    // The division drops the remainder: 128 / 3 is 42, so alpha is 213.
    EXPECT_EQ(LookRules::SeeColor(accent, 128, 3).alpha(), 255 - 42);
    EXPECT_EQ(LookRules::SeeColor(accent, 190, 2).alpha(), 255 - 95);
    // A divisor below 1 counts as 1, so zero cannot cause a division by zero and a negative one
    // cannot push alpha past 255.
    EXPECT_EQ(LookRules::SeeColor(accent, 128, 0).alpha(), 127);
    EXPECT_EQ(LookRules::SeeColor(accent, 128, -4).alpha(), 127);
    EXPECT_EQ(LookRules::SeeColor(accent, 0, 3), accent);
    // rgb() leaves the alpha out, so this compares only the colour itself, which transparency must
    // not touch.
    EXPECT_EQ(LookRules::SeeColor(accent, 70, 1).rgb(), accent.rgb());
}

TEST(LookRules, FitShrinksAndCentresWithoutRounding)
{
    // A picture smaller than the window keeps its size and is centred: (1000 - 300) / 2 = 350 and
    // (800 - 200) / 2 = 300.
    EXPECT_EQ(LookRules::FitRect(1000, 800, 300, 200), QRectF(350, 300, 300, 200));
    // A width of 2000 in 1000 halves both sides to 1000 x 500, which leaves (800 - 500) / 2 = 150
    // above.
    EXPECT_EQ(LookRules::FitRect(1000, 800, 2000, 1000), QRectF(0, 150, 1000, 500));
    // An odd remainder keeps its half pixel, 701 / 2 = 350.5.
    EXPECT_EQ(LookRules::FitRect(1001, 800, 300, 200), QRectF(350.5, 300, 300, 200));
}

TEST(LookRules, FirstModeOfAPicture)
{
    // Tiling needs a picture small both ways: a height of 480 or a width of 400 is enough to get
    // "fit".
    EXPECT_EQ(LookRules::FirstMode(320, 240), QStringLiteral("tile"));
    EXPECT_EQ(LookRules::FirstMode(320, 480), QStringLiteral("fit"));
    EXPECT_EQ(LookRules::FirstMode(400, 300), QStringLiteral("fit"));
}

TEST(LookRules, ScrollShowModes)
{
    // Case does not matter, and an empty or unknown word falls back to "always".
    const std::pair<const char*, const char*> cases[] = {{"autohide", "autohide"}, {"AutoHide", "autohide"},
        {"none", "none"}, {"NONE", "none"}, {"always", "always"}, {"", "always"}, {"sometimes", "always"}};
    for (const auto& [stored, mode] : cases)
        EXPECT_EQ(LookRules::ShowMode(QLatin1String(stored)), QLatin1String(mode)) << stored;
}

TEST(LookRules, BarNeeds)
{
    // Nine rows of 22 make 198 and already need the bar in a height of 200, while eight rows, 176,
    // do not.
    EXPECT_TRUE(LookRules::ListNeedsBar(200, 0, 22, 9));
    EXPECT_FALSE(LookRules::ListNeedsBar(200, 0, 22, 8));
    // A row height of 0 still gives an answer instead of a division by zero.
    EXPECT_TRUE(LookRules::ListNeedsBar(200, 0, 0, 9));
    EXPECT_TRUE(LookRules::ListNeedsBar(200, 24, 22, 8));
    EXPECT_TRUE(LookRules::TextNeedsBar(false, 6, 12, 100));
    EXPECT_FALSE(LookRules::TextNeedsBar(false, 5, 12, 100));
    EXPECT_TRUE(LookRules::TextNeedsBar(false, 6, 0, 100));
    // With the first argument true there is no bar, however large the second is.
    EXPECT_FALSE(LookRules::TextNeedsBar(true, 60, 12, 100));
}

TEST(LookRules, WhichRegisteredBarsShow)
{
    struct Case {
        const char* mode;
        bool text, hovered, needed, shown;
    };
    // "none" hides the bar whatever else holds. "autohide" follows the pointer alone, so a needed
    // bar stays hidden until hovered. "always" shows a list's bar even when it is not needed, but
    // a text's bar only when it is.
    const Case cases[] = {{"none", false, true, true, false}, {"none", true, true, true, false},
        {"autohide", false, false, true, false}, {"autohide", true, true, false, true},
        {"always", false, false, false, true}, {"always", true, false, false, false},
        {"always", true, false, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(LookRules::SubBarShown(QLatin1String(c.mode), c.text, c.hovered, c.needed), c.shown)
            << c.mode << c.text << c.hovered << c.needed;
    // The signature holds the size, the length and only the last 24 characters, so it stays short
    // for long texts: 40 characters leave 14 of the x and the ten digits.
    EXPECT_EQ(LookRules::NeedSignature(300, 120, QStringLiteral("abc")), QStringLiteral("300x120|3|abc"));
    EXPECT_EQ(LookRules::NeedSignature(1, 2, QString(30, QLatin1Char('x')) + QStringLiteral("0123456789")),
        QStringLiteral("1x2|40|xxxxxxxxxxxxxx0123456789"));
}

TEST(LookRules, BackgroundMenuMarks)
{
    const LookRules::BgSettings none{
        QString(), QStringLiteral("tile"), QStringLiteral("1"), QStringLiteral("2")};
    const LookRules::BgSettings shown{
        QStringLiteral("/p.png"), QStringLiteral("tile"), QStringLiteral("0"), QStringLiteral("9")};
    struct Case {
        const char* tag;
        // The expected mark under each of the two settings; nullopt is for entries that are never
        // ticked, such as "choose".
        std::optional<bool> withNone, withPicture;
    };
    // Without a picture no mode is ticked although "tile" is stored, and "none" is. The corner and
    // see-through entries go by their own settings either way, and the stored level "9" ticks
    // neither see-through entry here.
    const Case cases[] = {{"tile", false, true}, {"fit", false, false}, {"stretch", false, false},
        {"corner", true, false}, {"see:2", true, false}, {"see:0", false, false}, {"none", true, false},
        {"choose", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(LookRules::BgMark(QLatin1String(c.tag), none), c.withNone) << c.tag;
        EXPECT_EQ(LookRules::BgMark(QLatin1String(c.tag), shown), c.withPicture) << c.tag;
    }
}

TEST(LookRules, ScrollFontAndThumbnailMarks)
{
    EXPECT_TRUE(LookRules::ScrollMark(
        QStringLiteral("auto"), QString(), QStringLiteral("always"), QStringLiteral("1")));
    EXPECT_FALSE(LookRules::ScrollMark(
        QStringLiteral("dark"), QString(), QStringLiteral("always"), QStringLiteral("1")));
    EXPECT_TRUE(LookRules::ScrollMark(
        QStringLiteral("Dark"), QStringLiteral("dark"), QStringLiteral("none"), QStringLiteral("1")));
    EXPECT_TRUE(LookRules::ScrollMark(
        QStringLiteral("show:autohide"), QString(), QStringLiteral("autohide"), QStringLiteral("1")));
    EXPECT_FALSE(LookRules::ScrollMark(
        QStringLiteral("show:always"), QString(), QStringLiteral("none"), QStringLiteral("1")));
    EXPECT_FALSE(LookRules::ScrollMark(
        QStringLiteral("others"), QString(), QStringLiteral("none"), QStringLiteral("0")));
    // An empty tag gets no tick, even though the second argument is empty as well and would equal
    // it.
    EXPECT_FALSE(LookRules::ScrollMark(QString(), QString(), QStringLiteral("always"), QStringLiteral("1")));

    EXPECT_TRUE(LookRules::FontMark(QStringLiteral("system"), QStringLiteral("System"), false));
    EXPECT_TRUE(LookRules::FontMark(QStringLiteral("bold"), QStringLiteral("System"), true));
    // The "bold" tag goes by the flag alone, so a family that happens to be called "bold" does not
    // tick it.
    EXPECT_FALSE(LookRules::FontMark(QStringLiteral("bold"), QStringLiteral("bold"), false));
    EXPECT_TRUE(LookRules::FontMark(QStringLiteral("DejaVu Sans"), QStringLiteral("dejavu sans"), false));
    EXPECT_FALSE(LookRules::FontMark(QString(), QString(), false));
    EXPECT_TRUE(LookRules::SizeMark(QStringLiteral("0"), 0));
    EXPECT_TRUE(LookRules::SizeMark(QStringLiteral("12"), 12));
    // A stored size that differs from the entry's leaves it unticked; the nearest one is not
    // chosen instead.
    EXPECT_FALSE(LookRules::SizeMark(QStringLiteral("16"), 20));

    const LookRules::ThumbSettings thumbs{
        QStringLiteral("below"), QStringLiteral("info"), QStringLiteral("L")};
    EXPECT_EQ(LookRules::ThumbMark(QStringLiteral("size:l"), thumbs), true);
    EXPECT_EQ(LookRules::ThumbMark(QStringLiteral("size:m"), thumbs), false);
    EXPECT_EQ(LookRules::ThumbMark(QStringLiteral("cap:below"), thumbs), true);
    // An unknown group still has the form of a choice, so it is unticked; a tag without exactly
    // two parts, as in the next two checks, gives nullopt.
    EXPECT_EQ(LookRules::ThumbMark(QStringLiteral("colour:red"), thumbs), false);
    EXPECT_EQ(LookRules::ThumbMark(QString(), thumbs), std::nullopt);
    EXPECT_EQ(LookRules::ThumbMark(QStringLiteral("a:b:c"), thumbs), std::nullopt);
}

// The largest size whose least window the room holds, in width and in height each.
TEST(LookRules, TheLargestFittingTextSizeIsTheLargestWhoseWindowTheRoomHolds)
{
    // Width and height must both be enough. At 740 high a wider room still gives 11, and at 960
    // wide a higher one does too. A room too small for every size gives one below the smallest,
    // and a very large room stops at kLargestFitting.
    const std::pair<QSize, int> cases[] = {
        {QSize(1022, 740), 11}, // 1024 x 768 less a title bar
        {QSize(1364, 740), 11}, // wider gives nothing where the height is short
        {QSize(1278, 772), 12},
        {QSize(1918, 1050), 14},
        {QSize(2560, 1600), LookRules::kLargestFitting},
        {QSize(1022, 700), 10},
        {QSize(960, 1000), 11}, // narrower than the larger sizes need
        {QSize(899, 1000), LookRules::kSmallestSize - 1},
        {QSize(1920, 600), LookRules::kSmallestSize - 1},
    };
    for (const auto& [room, size] : cases)
        EXPECT_EQ(LookRules::LargestFittingSize(room), size) << room.width() << " x " << room.height();
}

TEST(LookRules, ATextSizeAboveTheFittingOneSaysSo)
{
    EXPECT_EQ(LookRules::SizeCaption(8, 12), QStringLiteral("8 pt"));
    EXPECT_EQ(LookRules::SizeCaption(12, 12), QStringLiteral("12 pt"));
    EXPECT_EQ(LookRules::SizeCaption(13, 12), QStringLiteral("13 pt (needs a larger screen)"));
    // The reason depends on the size itself: 15 is beyond kLargestFitting, so a larger screen
    // would not help, while 13 is only beyond what this screen holds.
    EXPECT_EQ(LookRules::SizeCaption(15, 12), QStringLiteral("15 pt (too large for the pages)"));
    EXPECT_EQ(LookRules::SizeTooLarge(13, 12),
        QStringLiteral("At 13 pt the pages need a larger window than this screen gives: 12 pt fits."));
    EXPECT_EQ(LookRules::SizeTooLarge(16, 14),
        QStringLiteral("At 16 pt some texts do not fit on the pages: 14 pt fits."));
    // A fitting size of 7 is below the smallest offered, so the message leaves out the part that
    // names a size that fits.
    EXPECT_EQ(LookRules::SizeTooLarge(9, 7),
        QStringLiteral("At 9 pt the pages need a larger window than this screen gives."));
    EXPECT_EQ(LookRules::SizeTooLarge(12, 12), QString());
    EXPECT_EQ(LookRules::SizeTooLarge(0, 9), QString()) << "each part's own size";
}

} // namespace
