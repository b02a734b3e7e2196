/*
 * Checks how a catalogue turns a game's image name, folder and optional own base into an ordered
 * list of candidate picture addresses, and how many pictures it assumes for a game. Tests fill a
 * Catalog in memory with just the settings they need, then call ImageUrls with a game, a file
 * suffix and a preferred folder. Expected lists are compared whole, so order, repeats and left-out
 * addresses all matter. The preferred folder comes first, followed by either the setting's
 * templates or, for a game with its own base, three fixed layouts.
 */
#include "catalogue/Catalog.h"
#include "catalogue/CatalogDefaults.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Leaves ImageBase unset, so the templates apply until a test assigns a base. The folder brings
// its own trailing slash, because it is put in front of the next path part as it stands.
CatGame Pictured(const QString& imageName, const QString& folder = QStringLiteral("single-player/"))
{
    CatGame game;
    game.ImageName = imageName;
    game.Folder = folder;
    return game;
}

// The pictures' addresses start from the service's address, a setting.
class CataloguePictures : public testing::Test {
protected:
    // Constructed before the test body runs, so it is in place before a Catalog is asked for
    // addresses.
    const ProgramFolder folder;
};

// The name is decisive: without one the list is empty, although both the game's base and the
// preferred folder are given.
TEST_F(CataloguePictures, NoImageNameNoAddresses)
{
    Catalog catalog;
    CatGame game = Pictured({});
    game.ImageBase = QStringLiteral("https://elsewhere.example/");
    EXPECT_TRUE(catalog.ImageUrls(game, {}, QStringLiteral("https://found.example/L/")).isEmpty());
}

// Three layouts (letter and name folders, letter folder, bare file) come first without the game's
// folder, then again with it, which makes six.
TEST_F(CataloguePictures, DefaultTemplatesForASinglePlayerGame)
{
    Catalog catalog;
    const QString base = CatalogDefaults::kPictureMainUrl;
    EXPECT_EQ(catalog.ImageUrls(Pictured("Lemmings"), {}, {}),
        QStringList({base + "L/Lemmings/Lemmings.png", base + "L/Lemmings.png", base + "Lemmings.png",
            base + "single-player/L/Lemmings/Lemmings.png", base + "single-player/L/Lemmings.png",
            base + "single-player/Lemmings.png"}));
    // The folder is recognised whatever its case: capitals still give six addresses, where another
    // folder gives three.
    EXPECT_EQ(catalog.ImageUrls(Pictured("Lemmings", "SINGLE-PLAYER/"), {}, {}).size(), 6);
}

// For a folder other than single-player no folder part enters the path, so three addresses remain
// and none is listed twice. The suffix goes between name and extension and leaves the directory
// alone: Worms with "_02" becomes Worms/Worms_02.png.
TEST_F(CataloguePictures, OtherFolderRepeatsNothing)
{
    Catalog catalog;
    catalog.Settings.insert("picture_main_url", "https://pics.example/game-images/");
    EXPECT_EQ(catalog.ImageUrls(Pictured("Worms", "multi-player/"), "_02", {}),
        QStringList({"https://pics.example/game-images/W/Worms/Worms_02.png",
            "https://pics.example/game-images/W/Worms_02.png",
            "https://pics.example/game-images/Worms_02.png"}));
}

// The letter folder is the first letter in upper case, so "lemmings" goes under L; a digit, an
// underscore or an accented letter goes under 0. A space or accented letter in the name is
// percent-encoded from its UTF-8 bytes, Ä giving %C3%84, while a slash stays a separator.
TEST_F(CataloguePictures, LetterNameAndFileParts)
{
    struct Case {
        const char* imageName;
        const char* expected; // the first candidate below the base
    };
    const Case cases[] = {
        {"9Lives", "0/9Lives/9Lives.png"},
        {"lemmings", "L/lemmings/lemmings.png"},
        {"_under", "0/_under/_under.png"},
        {"Alien Breed/Special", "A/Alien%20Breed/Special/Alien%20Breed/Special.png"},
        {"Ärger", "0/%C3%84rger/%C3%84rger.png"},
    };
    Catalog catalog;
    catalog.Settings.insert("picture_paths", "{base}{letter}/{name}/{file}");
    catalog.Settings.insert("picture_main_url", "https://pics.example/");
    for (const Case& c : cases) {
        const QStringList urls = catalog.ImageUrls(Pictured(QString::fromUtf8(c.imageName)), {}, {});
        // Stops the test before urls[0] is read from an empty list.
        ASSERT_EQ(urls.size(), 1) << c.imageName;
        EXPECT_EQ(urls[0], QStringLiteral("https://pics.example/") + QLatin1StringView(c.expected))
            << c.imageName;
    }
}

// Templates are separated by "|" or by line breaks, and blanks around them are dropped. This
// setting holds four real templates among empty pieces; the third repeats the first and is
// dropped, so three addresses remain in the setting's order.
TEST_F(CataloguePictures, TemplatesWithEmptyPiecesLineBreaksAndSecondary)
{
    Catalog catalog;
    catalog.Settings.insert("picture_main_url", "https://one.example/");
    catalog.Settings.insert("picture_secondary_url", "https://two.example/");
    catalog.Settings.insert(
        "picture_paths", "{base}{file}||  {secondary}{list}{file} \r\n{base}{file}|\n{base}{letter}/{file}|");
    EXPECT_EQ(catalog.ImageUrls(Pictured("Zool"), {}, {}),
        QStringList({"https://one.example/Zool.png", "https://two.example/single-player/Zool.png",
            "https://one.example/Z/Zool.png"}));
}

// The preferred folder gets just the file name appended: Z/Zool/ and Zool_03.png make the same
// address as the first template. It is therefore listed once, and the result has three entries
// instead of four.
TEST_F(CataloguePictures, PreferredFolderFirstAndOnce)
{
    Catalog catalog;
    catalog.Settings.insert("picture_main_url", "https://pics.example/");
    EXPECT_EQ(catalog.ImageUrls(Pictured("Zool", "x/"), "_03", "https://pics.example/Z/Zool/"),
        QStringList({"https://pics.example/Z/Zool/Zool_03.png", "https://pics.example/Z/Zool_03.png",
            "https://pics.example/Zool_03.png"}));
}

// With a base of its own the game ignores picture_paths; the x/ and y/ templates would show up in
// the list if they were still read. The fixed layouts are letter and name folders, letter folder,
// bare file, here placed after the preferred address.
TEST_F(CataloguePictures, ImageBaseReplacesTheTemplates)
{
    Catalog catalog;
    catalog.Settings.insert("picture_paths", "{base}{file}|{secondary}{file}|{base}x/{file}|{base}y/{file}");
    CatGame game = Pictured("Gods");
    game.ImageBase = QStringLiteral("https://own.example/");
    EXPECT_EQ(catalog.ImageUrls(game, {}, "https://own.example/G/"),
        QStringList({"https://own.example/G/Gods.png", "https://own.example/G/Gods/Gods.png",
            "https://own.example/G/Gods.png", "https://own.example/Gods.png"}))
        << "the three are kept even when one repeats the preferred address";
}

TEST_F(CataloguePictures, OnlyWebAddresses)
{
    Catalog catalog;
    CatGame local = Pictured("Gods");
    local.ImageBase = QStringLiteral("file:///etc/");
    EXPECT_TRUE(catalog.ImageUrls(local, {}, {}).isEmpty());

    // Of the three templates just the secondary one survives: the first expands to an ftp address
    // and the last has no scheme at all. The scheme test ignores case, and the address keeps the
    // capitals it was written with.
    catalog.Settings.insert("picture_main_url", "ftp://pics.example/");
    catalog.Settings.insert("picture_secondary_url", "HTTPS://mirror.example/");
    catalog.Settings.insert("picture_paths", "{base}{file}|{secondary}{file}|/tmp/{file}");
    EXPECT_EQ(catalog.ImageUrls(Pictured("Gods"), {}, "javascript:alert(1)//"),
        QStringList({"HTTPS://mirror.example/Gods.png"}));
}

// A name cannot lead out of the folder it is put in: an address whose ".." climbs above the part before
// the name is never offered, from the templates, the game's own base or the preferred folder alike.
TEST_F(CataloguePictures, ANameNeverLeavesItsFolder)
{
    Catalog catalog;
    catalog.Settings.insert("picture_main_url", "https://pics.example/game-images/");
    // Each name climbs further than it descends. "Zool/../../../x" goes one folder down and three
    // up, ending two above its start.
    const char* const names[] = {"../../admin/secret", "./../../../x", "Zool/../../../x"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CatGame game = Pictured(QString::fromUtf8(name));
        EXPECT_EQ(catalog.ImageUrls(game, {}, {}), QStringList());
        // Adds a preferred folder and a suffix; neither may bring the dropped name back.
        EXPECT_EQ(catalog.ImageUrls(game, "_02", "https://pics.example/game-images/Z/"), QStringList());
        game.ImageBase = QStringLiteral("https://own.example/pictures/");
        EXPECT_EQ(catalog.ImageUrls(game, {}, {}), QStringList());
    }
    // A template's folder is all that comes before the name: one step up already leaves it.
    EXPECT_EQ(catalog.ImageUrls(Pictured("../x"), {}, {}), QStringList());
    // The depth is followed along the path: into "a", back to the start, then one above it, which
    // is enough to drop the address.
    EXPECT_EQ(catalog.ImageUrls(Pictured("a/../../x"), {}, {}), QStringList());
    // Dots inside the folder are no way out.
    CatGame dotted = Pictured("Zool/../Zool");
    // The depth runs 1, 0, 1 and does not fall below the start, so all three layouts are offered.
    // The dots stay in the address as written and are not folded away.
    dotted.ImageBase = QStringLiteral("https://own.example/pictures/");
    EXPECT_EQ(catalog.ImageUrls(dotted, {}, {}),
        QStringList({"https://own.example/pictures/Z/Zool/../Zool/Zool/../Zool.png",
            "https://own.example/pictures/Z/Zool/../Zool.png",
            "https://own.example/pictures/Zool/../Zool.png"}));
}

// A count of -1 means the game has none, so the setting decides, and 4 applies when that is absent
// or empty. The result is held between 1 and 30: 45 becomes 30 and 0 becomes 1. Text that is no
// number also ends at 1, and "2.9" is cut to 2. A count of the game's own wins over the setting,
// as 7 does over "2".
TEST_F(CataloguePictures, PictureCount)
{
    struct Case {
        qint64 pictureCount;
        const char* setting; // null: no such setting
        qint64 expected;
    };
    const Case cases[] = {
        {12, nullptr, 12},
        {0, nullptr, 1},
        {45, nullptr, 30},
        {-1, "6", 6},
        {-1, "2.9", 2},
        {-1, "0", 1},
        {-1, "99", 30},
        {-1, nullptr, 4},
        {-1, "", 4},
        {-1, "many", 1},
        {7, "2", 7},
    };
    for (const Case& c : cases) {
        // A new catalogue for each case keeps one case's setting out of the next, which the cases
        // without a setting rely on.
        Catalog catalog;
        if (c.setting)
            catalog.Settings.insert("pictures_max_default", QLatin1StringView(c.setting));
        CatGame game;
        game.PictureCount = c.pictureCount;
        EXPECT_EQ(catalog.PictureCountFor(game), c.expected)
            << c.pictureCount << " " << (c.setting ? c.setting : "-");
    }
}

} // namespace
