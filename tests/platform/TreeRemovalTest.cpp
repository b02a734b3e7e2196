// Removing a file, link or folder with everything in it, never reaching what is not the person's.

#include "platform/platform.h"
#include "support/AnotherUsers.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool Present(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool MakeShared(const QString& folder)
{
    return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 01777) == 0;
}

// In a folder others may add to, only the person's own items go, and links are removed, not followed.
TEST(TreeRemoval, InASharedFolderOnlyThePersonsOwnItemsGo)
{
    ProgramFolder folder;
    folder.Write("home/thesis.txt", "mine");
    const QString shared = folder.File("shared");
    ASSERT_TRUE(MakeShared(shared));
    folder.Write("shared/own-folder/a/file", "x");
    folder.Write("shared/own-file", "x");
    folder.Write("shared/their-folder/a/file", "x");
    folder.Write("shared/their-file", "x");
    ASSERT_TRUE(QFile::link(folder.File("home"), folder.File("shared/own-link")));
    ASSERT_TRUE(QFile::link(folder.File("home"), folder.File("shared/their-link")));
    // The person's own folder that others may add to: what another put there stays, and so the folder.
    ASSERT_TRUE(MakeShared(folder.File("shared/own-open")));
    folder.Write("shared/own-open/mine", "x");
    folder.Write("shared/own-open/theirs", "x");
    const AnotherUsers theirs({folder.File("shared/their-folder"), folder.File("shared/their-file"),
        folder.File("shared/their-link"), folder.File("shared/own-open/theirs")});

    struct Case {
        const char* item;
        bool gone;
        const char* kept; // what stays inside it, when something does
    } const cases[] = {
        {"own-folder", true, nullptr},
        {"own-file", true, nullptr},
        {"own-link", true, nullptr},
        {"their-folder", false, "their-folder/a/file"},
        {"their-file", false, "their-file"},
        {"their-link", false, "their-link"},
        {"own-open", false, "own-open/theirs"},
        {"missing", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString path = shared + "/" + c.item;
        EXPECT_EQ(Platform::RemoveTree(path), c.gone);
        EXPECT_EQ(Present(path), !c.gone);
        if (c.kept) {
            EXPECT_TRUE(Present(shared + "/" + c.kept));
        }
    }
    EXPECT_FALSE(Present(shared + "/own-open/mine"));
    EXPECT_EQ(folder.Read("home/thesis.txt"), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(shared).isDir());
}

// Outside shared folders every item goes, whoever owns it; the path's own folder stays.
TEST(TreeRemoval, ThePersonsOwnFolderGoesWhole)
{
    ProgramFolder folder;
    folder.Write("tree/a/b/c/deep.txt", "x");
    folder.Write("tree/.hidden", "x");
    folder.Write("tree/theirs", "x");
    ASSERT_TRUE(QFile::link(folder.File("outside"), folder.File("tree/a/dangling")));
    const AnotherUsers theirs({folder.File("tree/theirs")});
    EXPECT_TRUE(Platform::RemoveTree(folder.File("tree/")));
    EXPECT_FALSE(Present(folder.File("tree")));
    EXPECT_TRUE(QFileInfo(folder.Path()).isDir());
    EXPECT_FALSE(Platform::RemoveTree(folder.File("tree/..")));
    EXPECT_TRUE(QFileInfo(folder.Path()).isDir());
}

} // namespace
