// Folders kept to the person, and the items no other user may replace before they are run or read.

#include "platform/platform.h"
#include "support/AnotherUsers.h"
#include "support/FileModes.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

#include <unistd.h>

namespace {

// A data folder is the person's alone: made 700, and group and other rights taken from one of theirs.
TEST(OwnFolders, ADataFolderIsThePersonsAlone)
{
    ProgramFolder folder;
    const QString made = folder.File("made");
    EXPECT_EQ(Platform::OwnDataFolderProblem(made), QString());
    EXPECT_EQ(ModeOf(made), 0700u);
    const QString open = folder.File("open");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(SetModeOf(open, 0777));
    EXPECT_EQ(Platform::OwnDataFolderProblem(open), QString());
    EXPECT_EQ(ModeOf(open), 0700u);
    // FS-UAE's folder is never made, and others keep their right to read it.
    EXPECT_EQ(Platform::OwnSharedFolderProblem(folder.File("missing")),
        folder.File("missing") + " is not a folder");
    EXPECT_FALSE(QFileInfo::exists(folder.File("missing")));
    ASSERT_TRUE(SetModeOf(open, 0777));
    EXPECT_EQ(Platform::OwnSharedFolderProblem(open), QString());
    EXPECT_EQ(ModeOf(open), 0755u);
}

// A folder reached through a link is taken only where the link lies in a folder of the person's that
// others cannot write, and leads to a folder of the person's own.
TEST(OwnFolders, AFolderBehindALinkIsTakenOnlyFromAClosedFolderOfThePersonsToTheirOwn)
{
    enum Kind { OwnLink, LinkNotAllowed, LinkInASharedFolder, LinkToAnotherUsersFolder, LinkToAFile };
    struct Case {
        Kind kind;
        const char* why; // after the link's name; none when it is taken
    } const cases[] = {
        {OwnLink, nullptr},
        {LinkNotAllowed, " is not a folder"},
        {LinkInASharedFolder, " is a link in a folder other users may change"},
        {LinkToAnotherUsersFolder, " belongs to another user"},
        {LinkToAFile, " is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ProgramFolder folder;
        const QString target = folder.File("elsewhere/data");
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(SetModeOf(target, 0777));
        folder.Write("elsewhere/file", "not a folder");
        const QString holder = folder.File("share");
        ASSERT_TRUE(QDir().mkpath(holder));
        ASSERT_TRUE(SetModeOf(holder, c.kind == LinkInASharedFolder ? 0777 : 0755));
        const QString link = holder + "/data";
        ASSERT_TRUE(QFile::link(c.kind == LinkToAFile ? folder.File("elsewhere/file") : target, link));
        const AnotherUsers others(c.kind == LinkToAnotherUsersFolder ? QStringList{target} : QStringList());
        const QString problem = Platform::OwnDataFolderProblem(link, c.kind != LinkNotAllowed);
        if (!c.why) {
            EXPECT_EQ(problem, QString());
            EXPECT_EQ(ModeOf(target), 0700u);
        } else {
            EXPECT_EQ(problem, link + c.why);
            EXPECT_EQ(ModeOf(target), 0777u);
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        ASSERT_TRUE(SetModeOf(holder, 0755));
    }
}

// Another user's private folder is said to be theirs even when this user may not open it, and the
// next temporary folder short enough is taken in its place.
TEST(OwnFolders, AnotherUsersPrivateFolderIsSaidSoAndPassedOver)
{
    ProgramFolder folder;
    const QString own = QStringLiteral("/pelloquin-%1").arg(getuid());
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("TMPDIR", oldTemp);
    });
    const QString runtime = folder.File("run");
    const QString temp = folder.File("tmp");
    ASSERT_TRUE(QDir().mkpath(runtime + own));
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_TRUE(SetModeOf(runtime + own, 0));
    const auto reopen = qScopeGuard([&] { SetModeOf(runtime + own, 0700); });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(temp));
    const AnotherUsers theirs({runtime + own});
    QString why;
    EXPECT_EQ(Platform::ShortPrivateTempFolder("x.socket", 4096, &why), temp + own);
    EXPECT_EQ(why, QString());

    // With every place taken, each is named as another user's.
    ::mkdir(QFile::encodeName("/tmp" + own).constData(), 0700);
    const AnotherUsers allTheirs({runtime + own, temp + own, "/tmp" + own});
    EXPECT_EQ(Platform::ShortPrivateTempFolder("x.socket", 4096, &why), QString());
    EXPECT_EQ(why,
        runtime + own + " belongs to another user, and " + temp + own + " belongs to another user, and /tmp"
            + own + " belongs to another user");
}

// What is run or read into a configuration is trusted by its owner and rights and those of every
// folder above it up to the folder it was taken from.
TEST(OwnFolders, AnItemIsTrustedOnlyWhereNoOtherUserCanReplaceIt)
{
    enum Kind {
        Own,
        OpenFile,
        OpenFolderAbove,
        AnotherUsersFile,
        AnotherUsersFolderAbove,
        LinkOutToAnOpenFolder
    };
    struct Case {
        Kind kind;
        const char* failing; // the item the answer names, below the taken folder; none when trusted
        const char* why;
    } const cases[] = {
        {Own, nullptr, nullptr},
        {OpenFile, "taken/System/run", " may be written by other users"},
        {OpenFolderAbove, "taken/System", " may be written by other users"},
        {AnotherUsersFile, "taken/System/run", " belongs to another user"},
        {AnotherUsersFolderAbove, "taken/System", " belongs to another user"},
        {LinkOutToAnOpenFolder, "open", " may be written by other users"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ProgramFolder folder;
        const QString taken = folder.File("taken");
        folder.Write("open/run", "#!/bin/sh\n");
        ASSERT_TRUE(SetModeOf(folder.File("open"), 0777));
        if (c.kind == LinkOutToAnOpenFolder) {
            ASSERT_TRUE(QDir().mkpath(taken + "/System"));
            ASSERT_TRUE(QFile::link(folder.File("open/run"), taken + "/System/run"));
        } else {
            folder.Write("taken/System/run", "#!/bin/sh\n");
        }
        ASSERT_TRUE(SetModeOf(taken, 0755));
        ASSERT_TRUE(SetModeOf(taken + "/System", c.kind == OpenFolderAbove ? 0777 : 0755));
        if (c.kind != LinkOutToAnOpenFolder) {
            ASSERT_TRUE(SetModeOf(taken + "/System/run", c.kind == OpenFile ? 0777 : 0755));
        }
        std::optional<AnotherUsers> others;
        if (c.kind == AnotherUsersFile)
            others.emplace(QStringList{taken + "/System/run"});
        if (c.kind == AnotherUsersFolderAbove)
            others.emplace(QStringList{taken + "/System"});
        const QString answer = Platform::OthersCanReplace(taken + "/System/run", taken);
        const QString real = QFileInfo(folder.Path()).canonicalFilePath() + "/";
        EXPECT_EQ(answer, c.failing ? real + c.failing + c.why : QString());
    }
    // Above the folder it was taken from, nothing is asked: the folder was judged when it was taken.
    ProgramFolder folder;
    folder.Write("shared/taken/run", "x");
    ASSERT_TRUE(SetModeOf(folder.File("shared"), 0777));
    EXPECT_EQ(
        Platform::OthersCanReplace(folder.File("shared/taken/run"), folder.File("shared/taken")), QString());
    EXPECT_EQ(Platform::OthersCanReplace(folder.File("shared/taken/missing"), folder.File("shared/taken")),
        folder.File("shared/taken/missing") + " cannot be found");
}

} // namespace
