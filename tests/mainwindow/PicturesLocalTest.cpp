// The pictures of the user's own configurations in FS-UAE's picture folders: name forms, letter
// folders, search order, numbering, refused names and the thumbnail.

#include "mainwindow/pictures/LocalPictures.h"

#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs LocalPictures against a temporary folder that stands in for the root of the picture
// folders. The tests save small image files below it, ask for the pictures of a game by name, and
// compare the paths that come back, in order. Each test has its own folder, so no picture of one
// test can turn up in another. Two helpers carry most of this: one puts a picture in place, the
// other turns the answer into paths relative to the root, so that the expected lists do not depend
// on where the temporary folder lies.
class PicturesLocal : public testing::Test {
protected:
    // The suffix of the relative path decides the format, as QImage picks its writer by it. A
    // failed save is reported, but the ASSERT leaves only this helper and the test goes on.
    void Picture(const QString& relative, QSize size = QSize(4, 3)) const
    {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path));
    }

    QStringList Found(const QString& name, bool thumbOnly = false) const
    {
        QStringList relative;
        for (const QString& file : LocalPictures::Files(root.path(), name, thumbOnly))
            relative.append(QDir(root.path()).relativeFilePath(file));
        return relative;
    }

    QTemporaryDir root;
};

TEST_F(PicturesLocal, NameForms)
{
    // The name as given comes first, then the name without its article, then the article at the
    // other end. "Theme Park" shows that the letters "The" alone are no article.
    const std::pair<const char*, QStringList> cases[] = {
        {"The Game", {"The Game", "Game", "Game, The"}},
        {"Game, The", {"Game, The", "Game", "The Game"}},
        {"Sky, The", {"Sky, The", "Sky", "The Sky"}},
        {"Game", {"Game"}},
        {"Theme Park", {"Theme Park"}},
    };
    for (const auto& [name, forms] : cases)
        EXPECT_EQ(LocalPictures::NameForms(QString::fromUtf8(name)), forms) << name;
}

TEST_F(PicturesLocal, LetterFolders)
{
    // "Game" and "Game, The" share the letter G, which is listed once. The empty entry at the end
    // is the picture folder itself, without a letter folder.
    EXPECT_EQ(LocalPictures::LetterFolders(LocalPictures::NameForms(QStringLiteral("The Game"))),
        QStringList({"T", "G", ""}));
    EXPECT_EQ(LocalPictures::LetterFolders({QStringLiteral("1943")}), QStringList({"0", "#", "1", ""}));
}

TEST_F(PicturesLocal, SearchOrderAndNumbering)
{
    // Numbering stops at the first gap: _2 and _03 are found, but with no number 4 the file _5 is
    // never reached. Titles come before Screenshots and Covers, and png before jpg.
    Picture("Titles/G/The Game.png");
    Picture("Screenshots/The Game_2.png");
    Picture("Screenshots/The Game_03.png");
    Picture("Screenshots/The Game_5.png");
    Picture("Covers/The Game.jpg");
    Picture("Covers/The Game.png");
    EXPECT_EQ(Found(QStringLiteral("The Game")),
        QStringList({"Titles/G/The Game.png", "Screenshots/The Game_2.png", "Screenshots/The Game_03.png",
            "Covers/The Game.png", "Covers/The Game.jpg"}));
    EXPECT_EQ(Found(QStringLiteral("The Game"), true), QStringList({"Titles/G/The Game.png"}));
}

TEST_F(PicturesLocal, PlainNumberBeforeTwoDigitsAndNoFirstFileNeeded)
{
    // Both _2 and _02 stand for number 2. The plain form wins, the other is left out, and the
    // count goes on to 3.
    Picture("Screenshots/Name_2.png");
    Picture("Screenshots/Name_02.png");
    Picture("Screenshots/Name_3.png");
    EXPECT_EQ(
        Found(QStringLiteral("Name")), QStringList({"Screenshots/Name_2.png", "Screenshots/Name_3.png"}));
    EXPECT_TRUE(Found(QStringLiteral("Other")).isEmpty());
    EXPECT_TRUE(LocalPictures::Files(QString(), QStringLiteral("Name"), false).isEmpty());
}

TEST_F(PicturesLocal, NamesThatLeaveTheFolderAreRefused)
{
    // These files lie where some of the names below would lead: from Titles, "../secret" reaches
    // secret.png in the root, and "C:x" names a file that was put there. An empty answer therefore
    // means a refused name, not merely a missing file.
    Picture("secret.png");
    Picture("Titles/inside.png");
    Picture("Titles/C:x.png");
    for (const char* name :
        {"../secret", "../../secret", "x/../../secret", "..\\secret", "C:x", "/secret", ".."})
        EXPECT_TRUE(Found(QString::fromUtf8(name)).isEmpty()) << name;
    EXPECT_EQ(Found(QStringLiteral("inside")), QStringList({"Titles/inside.png"}));
}

TEST_F(PicturesLocal, Thumbnails)
{
    // Width is limited to 320 and the ratio kept: 333 * 320 / 1000 = 106.56 becomes 106, and 1 *
    // 320 / 1000 = 0.32 is raised to 1, so a very flat picture does not vanish. Smaller pictures
    // are not enlarged.
    const std::pair<QSize, QSize> cases[] = {
        {{640, 512}, {320, 256}}, {{200, 150}, {200, 150}}, {{1000, 333}, {320, 106}}, {{1000, 1}, {320, 1}}};
    int n = 0;
    for (const auto& [size, thumb] : cases) {
        const QString name = QStringLiteral("G%1").arg(n++);
        Picture(QStringLiteral("Titles/") + name + QStringLiteral(".png"), size);
        EXPECT_EQ(LocalPictures::Thumb(root.path(), name).size(), thumb) << size.width();
    }
    QFile bad(root.filePath(QStringLiteral("Titles/Bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    EXPECT_TRUE(LocalPictures::Thumb(root.path(), QStringLiteral("Bad")).isNull());
    EXPECT_TRUE(LocalPictures::Thumb(root.path(), QStringLiteral("Missing")).isNull());
}

} // namespace
