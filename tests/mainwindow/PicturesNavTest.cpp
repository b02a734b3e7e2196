// The game page's pictures: numbering, placing as they arrive, stepping with wrap-around, the counter,
// where a picture is drawn, and what clicks and keys on the picture and on the big picture do.

#include "mainwindow/pictures/PictureDecode.h"
#include "mainwindow/pictures/PictureSet.h"
#include "support/EncodedPicture.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include "support/Printers.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

namespace {

using Pictures::Click;

// Checks the game page's pictures without opening a window. PictureSet is fed plain black images
// and asked which one is on show and what its counter says; PictureDecode is fed encoded bytes and
// files; the functions of Pictures are called with bare sizes, positions and key codes and
// compared with worked results. The images differ only in size, so a test can give each picture
// its number as its width and later tell by the width which one it got back.
QImage Sized(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

TEST(PicturesNav, SuffixAndFolder)
{
    // Numbers 0 and 1 both mean the plain name. From 2 on the number is padded to two digits, and
    // 100 simply takes three.
    const std::pair<qint64, const char*> suffixes[]
        = {{0, ""}, {1, ""}, {2, "_02"}, {9, "_09"}, {10, "_10"}, {100, "_100"}};
    for (const auto& [number, suffix] : suffixes)
        EXPECT_EQ(Pictures::Suffix(number), QString::fromUtf8(suffix)) << number;
    // The folder keeps its last slash, so a file name can be appended directly; an address without
    // a slash has an empty folder.
    const std::pair<const char*, const char*> folders[] = {{"x/y/z.png", "x/y/"}, {"z.png", ""}, {"x/", "x/"},
        {"http://h/game-images/A/a.png", "http://h/game-images/A/"}};
    for (const auto& [address, folder] : folders)
        EXPECT_EQ(Pictures::FolderOf(QString::fromUtf8(address)), QString::fromUtf8(folder)) << address;
}

TEST(PicturesNav, PicturesArriveInAnyOrderAndKeepTheOneOnShow)
{
    PictureSet set;
    EXPECT_EQ(set.Counter(), QString());
    set.Place(3, Sized(3, 1));
    EXPECT_EQ(set.ShownIndex(), 0); // the first to arrive goes on show
    set.Place(1, Sized(1, 1));
    EXPECT_EQ(set.ShownIndex(), 0); // picture 1 always goes on show
    // With only 1 and 3 held, one step forward goes from 1 straight to 3.
    set.Step(1);
    EXPECT_EQ(set.ShownPicture().width(), 3);
    // Picture 2 is sorted in before the one on show, so the index has to move from 1 to 2 for
    // picture 3 to stay.
    set.Place(2, Sized(2, 1));
    EXPECT_EQ(set.Numbers(), QList<qint64>({1, 2, 3}));
    EXPECT_EQ(set.ShownIndex(), 2); // picture 3 stays on show
    EXPECT_EQ(set.ShownPicture().width(), 3);
    EXPECT_EQ(set.Counter(), QStringLiteral("3 / 3"));
}

TEST(PicturesNav, ThePicturesHeldStayWithinTheBudget)
{
    // A 32-bit picture of 100 x 50 takes 20,000 bytes, so the set below may hold 60,000, which the
    // three pictures fill exactly.
    const qint64 one = Sized(100, 50).sizeInBytes();
    PictureSet set(3 * one);
    for (qint64 n = 1; n <= 3; ++n)
        EXPECT_GE(set.Place(n, Sized(100, 50)), 0) << n;
    // A picture that would go over the budget is refused with -1, and nothing held is dropped to
    // make room. With the budget full, even the single pixel of the next line is too much.
    EXPECT_EQ(set.Place(4, Sized(100, 50)), -1);
    EXPECT_EQ(set.Place(5, Sized(1, 1)), -1);
    // Append is bound by the same budget; the unchanged count and bytes below show that it added
    // nothing.
    set.Append(Sized(100, 50));
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.HeldBytes(), 3 * one);
    EXPECT_EQ(set.Counter(), QStringLiteral("1 / 3"));
    set.Clear();
    EXPECT_EQ(set.HeldBytes(), 0);
    // 100 x 150 pixels need the whole 60,000 bytes, so this fits only if Clear gave all of the
    // room back.
    set.Append(Sized(100, 150));
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(PictureSet().Place(1, Sized(10, 10)), 0);
}

TEST(PicturesNav, APictureIsDecodedNoLargerThanItIsShown)
{
    QTemporaryDir dir;
    // Pictures are shrunk to fit 800 x 600 with their ratio kept: 3000 x 1500 is limited by its
    // width and becomes 800 x 400, 1200 x 2400 by its height and becomes 300 x 600. Those that fit
    // already keep their size.
    struct Case {
        QSize size;
        const char* format;
        QSize held;
    } const cases[] = {
        {{3000, 1500}, "PNG", {800, 400}},
        {{1200, 2400}, "JPG", {300, 600}},
        {{640, 512}, "PNG", {640, 512}},
        {{800, 600}, "PNG", {800, 600}},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = EncodedPicture(c.size, c.format, Qt::green);
        EXPECT_EQ(PictureDecode::FromData(bytes, {800, 600}).size(), c.held) << c.format << c.size.width();
        const QString file = dir.filePath(QStringLiteral("p.") + QString::fromLatin1(c.format));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing writes out what QFile still buffers, so that FromFile reads the complete
        // picture.
        out.close();
        EXPECT_EQ(PictureDecode::FromFile(file, {800, 600}).size(), c.held) << c.format << c.size.width();
    }
    EXPECT_TRUE(PictureDecode::FromData("not a picture", {800, 600}).isNull());
    EXPECT_TRUE(PictureDecode::FromFile(dir.filePath(QStringLiteral("none.png")), {800, 600}).isNull());
    EXPECT_FALSE(PictureDecode::LargestShown().isEmpty());
}

TEST(PicturesNav, StepsWrapAroundAndTheCounterFollows)
{
    PictureSet set;
    for (int n = 1; n <= 5; ++n)
        set.Place(n, Sized(n, 1));
    // The steps run on from one another, starting at picture 1: the first goes back past the
    // beginning to 5, the second forward past the end to 1.
    const std::pair<int, const char*> steps[]
        = {{-1, "5 / 5"}, {1, "1 / 5"}, {1, "2 / 5"}, {-1, "1 / 5"}, {-1, "5 / 5"}, {-1, "4 / 5"}};
    for (const auto& [delta, counter] : steps) {
        EXPECT_TRUE(set.Step(delta));
        EXPECT_EQ(set.Counter(), QString::fromUtf8(counter));
    }
    PictureSet one;
    one.Place(1, Sized(1, 1));
    // With a single picture there is nowhere to go, and Step says so by returning false.
    EXPECT_FALSE(one.Step(1));
    EXPECT_EQ(one.Counter(), QStringLiteral("1 / 1"));
    one.Clear();
    EXPECT_FALSE(one.HasShown());
    EXPECT_EQ(one.Counter(), QString());
}

TEST(PicturesNav, GapsAreCountedOut)
{
    PictureSet set;
    set.Place(1, Sized(1, 1));
    // Number 3 never arrives. The counter gives the place among the pictures held, so the total is
    // 3 and not the highest number, 4.
    set.Place(4, Sized(4, 1));
    set.Place(2, Sized(2, 1));
    EXPECT_EQ(set.Counter(), QStringLiteral("1 / 3"));
}

TEST(PicturesNav, WhereThePictureIsDrawn)
{
    // The picture is scaled to fit and centred: 364 / 320 = 1.1375, so the height is 200 * 1.1375
    // = 227.5, cut to 227, and (273 - 227) / 2 leaves 23 above. In the next case the height
    // decides: 300 / 150 = 2 gives a width of 200, with 100 free on each side.
    EXPECT_EQ(Pictures::ShotPlace(QSize(364, 273), QSize(320, 200)), QRectF(0, 23, 364, 227));
    EXPECT_EQ(Pictures::ShotPlace(QSize(400, 300), QSize(100, 150)), QRectF(100, 0, 200, 300));
    EXPECT_EQ(Pictures::ShotPlace(QSize(400, 300), QSize(0, 10)), QRectF());
}

// One click at x in an area of the given width, where the picture is drawn from left up to, but
// not including, right.
struct ShotCase {
    int width, left, right, x;
    bool contextual;
    Click click;
};

TEST(PicturesNav, ClicksOnThePicture)
{
    // Wide margins beside the picture are themselves the zones for stepping: 100 px on each side
    // in the first four cases. Where the picture leaves 5 px or nothing, the zones reach into it
    // by 30% of the width: 120 of 400, and 109 of 364 (109.2 cut down), so 108 goes back, 109
    // opens the big picture and 255 goes forward. A contextual click goes forward even from the
    // middle.
    const ShotCase cases[] = {
        {400, 100, 300, 99, false, Click::Back},
        {400, 100, 300, 100, false, Click::BigPicture},
        {400, 100, 300, 299, false, Click::BigPicture},
        {400, 100, 300, 300, false, Click::Forward},
        {400, 5, 395, 119, false, Click::Back},
        {400, 5, 395, 120, false, Click::BigPicture},
        {400, 5, 395, 280, false, Click::Forward},
        {364, 0, 364, 108, false, Click::Back},
        {364, 0, 364, 109, false, Click::BigPicture},
        {364, 0, 364, 255, false, Click::Forward},
        {364, 0, 364, 180, true, Click::Forward},
    };
    for (const ShotCase& c : cases)
        EXPECT_EQ(Pictures::ShotClick(c.width, c.left, c.right, c.x, c.contextual), c.click)
            << c.width << " " << c.left << " " << c.x;
}

TEST(PicturesNav, BigPictureGeometry)
{
    // The room for the picture is 1200 x 730, starting at 40, 20. The small picture is enlarged to
    // twice its size and no further, though 730 / 256 would allow more, and is centred on 20 + 365
    // = 385, so its top is at 385 - 256 = 129. The large one shrinks by 1200 / 1920 = 0.625 to a
    // height of 675, with its top at 385 - 337.5 = 47.5.
    EXPECT_EQ(Pictures::BigPlace(QSize(1280, 800), QSize(320, 256)), QRectF(320, 129, 640, 512));
    EXPECT_EQ(Pictures::BigPlace(QSize(1280, 800), QSize(1920, 1080)), QRectF(40, 47.5, 1200, 675));
    EXPECT_EQ(Pictures::BigPlace(QSize(1280, 800), QSize(1200, 730)), QRectF(40, 20, 1200, 730));
}

TEST(PicturesNav, BigPictureClicksAndKeys)
{
    // Both 256 and 1024, a fifth of the width from either side, still belong to the middle. With
    // one picture there is nothing to step to, so the sides close it too.
    const std::tuple<qsizetype, int, Click> clicks[] = {{3, 128, Click::Back}, {3, 256, Click::Close},
        {3, 1024, Click::Close}, {3, 1100, Click::Forward}, {1, 10, Click::Close}, {1, 1200, Click::Close}};
    for (const auto& [count, x, click] : clicks)
        EXPECT_EQ(Pictures::BigClick(1280, count, x), click) << count << " " << x;
    const std::pair<int, Click> keys[] = {{28, Click::Back}, {30, Click::Back}, {29, Click::Forward},
        {31, Click::Forward}, {32, Click::Forward}, {27, Click::Close}, {13, Click::Close}, {3, Click::Close},
        {'a', Click::Nothing}};
    // A key without a meaning here, such as 'a', leaves the big picture open.
    for (const auto& [code, click] : keys)
        EXPECT_EQ(Pictures::BigKey(code), click) << code;
}

TEST(PicturesNav, BigPictureCaption)
{
    const QString help = QStringLiteral(
        "      click left / right side or arrow keys: other pictures   -   click the middle or Esc: close");
    // The index counts from 0 and the caption from 1. Without a name, the spaces that would follow
    // it go as well.
    EXPECT_EQ(Pictures::BigCaption(QStringLiteral("Skyrace"), 0, 1),
        QStringLiteral("Skyrace   Picture 1 of 1") + help);
    EXPECT_EQ(Pictures::BigCaption(QString(), 2, 3), QStringLiteral("Picture 3 of 3") + help);
}

// The caption shows whole at any width: one line where it fits, else the name and number over the
// help, smaller where needed, the name giving way last of all.
TEST(PicturesNav, TheBigPictureCaptionFitsItsRoom)
{
    const QFont font = PinnedTestFont(13);
    const QString name = QStringLiteral("Indiana Jones and the Fate of Atlantis");
    // The same help as in the one-line caption, but without the leading spaces, which only
    // separate it from the number.
    const QString help = QStringLiteral(
        "click left / right side or arrow keys: other pictures   -   click the middle or Esc: close");
    const Pictures::CaptionLines wide = Pictures::FitBigCaption(font, name, 0, 2, 3000);
    EXPECT_EQ(wide.lines, QStringList{Pictures::BigCaption(name, 0, 2)});
    EXPECT_EQ(wide.font.pointSize(), 13);
    // Both widths are too narrow for one line. The font may shrink to make the two lines fit, but
    // not below 9 points, and each line is measured with the font that was returned.
    for (const int room : {1004, 700}) {
        const Pictures::CaptionLines fitted = Pictures::FitBigCaption(font, name, 0, 2, room);
        ASSERT_EQ(fitted.lines.size(), 2) << room;
        EXPECT_EQ(fitted.lines[1], help) << room;
        EXPECT_TRUE(fitted.lines[0].endsWith(QStringLiteral("   Picture 1 of 2"))) << room;
        EXPECT_GE(fitted.font.pointSize(), 9) << room;
        for (const QString& line : fitted.lines)
            EXPECT_LE(QFontMetricsF(fitted.font).horizontalAdvance(line), room) << room;
    }
    // Where it fits the size it was given, the name is whole on the first line.
    EXPECT_EQ(
        Pictures::FitBigCaption(font, name, 0, 2, 1004).lines[0], name + QStringLiteral("   Picture 1 of 2"));
    EXPECT_EQ(Pictures::FitBigCaption(font, name, 0, 2, 1004).font.pointSize(), 13);
    // A name longer than the help ends cut; the picture's number stays.
    const Pictures::CaptionLines longer
        = Pictures::FitBigCaption(font, name + QLatin1Char(' ') + name + QLatin1Char(' ') + name, 0, 2, 700);
    ASSERT_EQ(longer.lines.size(), 2);
    EXPECT_TRUE(longer.lines[0].startsWith(name.left(10)));
    // U+2026 is the ellipsis, which marks where the name was cut.
    EXPECT_TRUE(longer.lines[0].contains(QChar(0x2026)));
    EXPECT_TRUE(longer.lines[0].endsWith(QStringLiteral("   Picture 1 of 2")));
    EXPECT_LE(QFontMetricsF(longer.font).horizontalAdvance(longer.lines[0]), 700);
}

} // namespace
