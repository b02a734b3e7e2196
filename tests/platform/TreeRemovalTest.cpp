// Removing a file, link or folder with everything in it, never reaching what is not the person's.

#include "platform/platform.h"
#include "support/AnotherUsers.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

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

// What a walk below a folder was shown: each item's path, whether a folder, and its size.
struct Shown {
    bool folder = false;
    qint64 size = -1;
};

// Each answer of the pick does what it says, two levels down at most; a link is never a folder.
TEST(EntryWalk, EachAnswerDoesWhatItSays)
{
    ProgramFolder folder;
    folder.Write("outside/thesis.txt", "mine");
    folder.Write("tree/keep.txt", "12345");
    folder.Write("tree/gone.txt", "123");
    folder.Write("tree/gone-folder/a/file", "x");
    folder.Write("tree/kept-folder/file", "x");
    folder.Write("tree/file-entered", "x");
    folder.Write("tree/entered/inner.txt", "x");
    folder.Write("tree/entered/kept.txt", "x");
    folder.Write("tree/entered/deeper/bottom/below-the-levels.txt", "x");
    ASSERT_TRUE(QFile::link(folder.File("outside"), folder.File("tree/link-entered")));
    ASSERT_TRUE(QFile::link(folder.File("outside"), folder.File("tree/link-gone")));

    using Platform::EntryChoice;
    struct Case {
        const char* path;
        EntryChoice answer;
        bool folder;
        bool gone;
    } const cases[] = {
        {"keep.txt", EntryChoice::Keep, false, false},
        {"gone.txt", EntryChoice::Remove, false, true},
        {"gone-folder", EntryChoice::Remove, true, true},
        {"kept-folder", EntryChoice::Keep, true, false},
        {"file-entered", EntryChoice::Enter, false, false},
        {"entered", EntryChoice::Enter, true, false},
        {"entered/inner.txt", EntryChoice::Remove, false, true},
        {"entered/kept.txt", EntryChoice::Keep, false, false},
        {"entered/deeper", EntryChoice::Enter, true, false},
        {"entered/deeper/bottom", EntryChoice::Enter, true, false},
        {"link-entered", EntryChoice::Enter, false, false},
        {"link-gone", EntryChoice::Remove, false, true},
    };
    std::map<QString, EntryChoice> answers;
    for (const Case& c : cases)
        answers[c.path] = c.answer;
    std::map<QString, Shown> shown;
    const int removed = Platform::RemoveEntriesBelow(
        folder.File("tree"), 2, [&](const QString& path, bool isFolder, qint64 size) {
            shown[path] = {isFolder, size};
            const auto answer = answers.find(path);
            return answer == answers.end() ? EntryChoice::Keep : answer->second;
        });
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(shown.size(), std::size(cases)) << "only the entered folders are walked, to two levels below";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(shown.count(c.path));
        EXPECT_EQ(shown[c.path].folder, c.folder);
        EXPECT_EQ(Present(folder.File("tree/") + c.path), !c.gone);
    }
    EXPECT_EQ(shown["keep.txt"].size, 5);
    EXPECT_EQ(shown["gone.txt"].size, 3);
    EXPECT_EQ(folder.Read("outside/thesis.txt"), QByteArray("mine"));
    EXPECT_EQ(Platform::RemoveEntriesBelow(folder.File("missing"), 2,
                  [](const QString&, bool, qint64) { return EntryChoice::Remove; }),
        0);
    EXPECT_EQ(Platform::RemoveEntriesBelow(
                  QString(), 2, [](const QString&, bool, qint64) { return EntryChoice::Remove; }),
        0);
}

// A walk asked for a folder whose name is a link (a cache made a link to the person's documents) goes
// nowhere: neither walk shows or removes anything behind it.
TEST(EntryWalk, ALinkAtTheWalkedFoldersNameIsNotFollowed)
{
    ProgramFolder folder;
    folder.Write("Documents/thesis.txt", "mine");
    folder.Write("Documents/empty.txt", "");
    ASSERT_TRUE(QFile::link(folder.File("Documents"), folder.File("Cache")));
    QStringList shown;
    EXPECT_EQ(Platform::RemoveEntriesBelow(folder.File("Cache"), 2,
                  [&](const QString& path, bool, qint64) {
                      shown << path;
                      return Platform::EntryChoice::Remove;
                  }),
        0);
    EXPECT_EQ(Platform::RemoveFilesBelow(
                  folder.File("Cache"), 2, 100, [](qint64, const QByteArray&) { return true; }),
        0);
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(folder.Read("Documents/thesis.txt"), QByteArray("mine"));
    EXPECT_TRUE(Present(folder.File("Documents/empty.txt")));
    EXPECT_TRUE(QFileInfo(folder.File("Cache")).isSymLink());
}

// In a folder others may add to, another user's items are never shown, so never entered or removed.
TEST(EntryWalk, InASharedFolderOnlyThePersonsOwnItemsAreShown)
{
    ProgramFolder folder;
    const QString shared = folder.File("shared");
    ASSERT_TRUE(MakeShared(shared));
    folder.Write("shared/own-file", "x");
    folder.Write("shared/own-folder/file", "x");
    folder.Write("shared/their-file", "x");
    folder.Write("shared/their-folder/file", "x");
    const AnotherUsers theirs({folder.File("shared/their-file"), folder.File("shared/their-folder")});
    QStringList seen;
    Platform::RemoveEntriesBelow(shared, 1, [&](const QString& path, bool isFolder, qint64) {
        seen << path;
        return isFolder ? Platform::EntryChoice::Enter : Platform::EntryChoice::Remove;
    });
    seen.sort();
    EXPECT_EQ(seen, QStringList({"own-file", "own-folder", "own-folder/file"}));
    EXPECT_FALSE(Present(shared + "/own-file"));
    EXPECT_FALSE(Present(shared + "/own-folder/file"));
    EXPECT_TRUE(Present(shared + "/their-file"));
    EXPECT_TRUE(Present(shared + "/their-folder/file"));
}

} // namespace
