// The saved-state files as pure rules: game folders (hostile names too), slot files, backups and their
// counters, the upload name on a fixed clock and random number, the slot of a value, the stored names
// a server may give, and the states log's line breaks and restart at its limit.

#include "mainwindow/states/StateFiles.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "mainwindow/states/StateLog.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace state_files_test {

// Checks how saved-state files are named, backed up and logged. The first tests compare pure
// functions with tables of expected names; the backup tests work on real files in a temporary
// program folder, writing slots, running a backup and reading the Backups folder again. Backup
// names carry the slot file's modification time, so those tests either fix that time or ask
// Net::FileStamp for it before building the expected name. The log tests write through
// StateLog::Write to the file inside the same kind of folder.
struct FolderCase {
    QString base;
    bool online;
    QString folder; // below the root; empty for none
};

TEST(StateFiles, GameFoldersKeepEveryNameInsideTheRoot)
{
    const QString root = QStringLiteral("/fs/Save States");
    // Spaces, both kinds of slash and control characters become underscores, so "../../etc" turns
    // into the single name ".._.._etc". A bare ".." has nothing to replace and would climb out of
    // the root, so it gives no folder; online the prefix makes it the harmless plain name "np_..".
    // Names are cut at 200 characters.
    const QList<FolderCase> cases = {
        {QStringLiteral("Example Game"), false, QStringLiteral("Example_Game")},
        {QStringLiteral("Example Game"), true, QStringLiteral("np_Example_Game")},
        {QStringLiteral("a/b\\c"), false, QStringLiteral("a_b_c")},
        {QStringLiteral("../../etc"), false, QStringLiteral(".._.._etc")},
        {QStringLiteral("line\nbreak\x01"), true, QStringLiteral("np_line_break_")},
        {QStringLiteral(".."), false, QString()},
        {QStringLiteral("."), false, QString()},
        {QString(), false, QString()},
        {QStringLiteral(".."), true, QStringLiteral("np_..")},
        {QString(300, QLatin1Char('x')), false, QString(200, QLatin1Char('x'))},
    };
    for (const FolderCase& c : cases) {
        // A refused name must give an empty path, not the root itself, or a caller would work on
        // the folder of all games.
        const QString expected = c.folder.isEmpty() ? QString() : root + QLatin1Char('/') + c.folder;
        EXPECT_EQ(StateFiles::Folder(root, c.base, c.online), expected) << qPrintable(c.base);
    }
    // Without a root there is no path at all; joining anyway would give one starting at the top of
    // the file system.
    EXPECT_TRUE(StateFiles::Folder(QString(), QStringLiteral("Game"), true).isEmpty());
    EXPECT_EQ(StateFiles::SlotFile(root, 12), root + QStringLiteral("/Saved State 12.uss"));
    EXPECT_TRUE(StateFiles::SlotFile(QString(), 3).isEmpty());
}

TEST(StateFiles, BackupNamesTakeTheStampAndACounterFromTwo)
{
    const QString stamp = QStringLiteral("2024-05-01 20-15");
    struct Case {
        QString file;
        int counter;
        QString name;
    };
    // The counter 1 is not written out; numbering begins at 2. An ending .uss is taken off in
    // either case before the stamp is added, while another ending stays part of the name.
    const QList<Case> cases = {
        {QStringLiteral("Saved State 3.uss"), 1, QStringLiteral("Saved State 3 (2024-05-01 20-15).uss")},
        {QStringLiteral("Saved State 3.uss"), 2, QStringLiteral("Saved State 3 (2024-05-01 20-15) 2.uss")},
        {QStringLiteral("Saved State 3.USS"), 1, QStringLiteral("Saved State 3 (2024-05-01 20-15).uss")},
        {QStringLiteral("state.bin"), 1, QStringLiteral("state.bin (2024-05-01 20-15).uss")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateFiles::BackupName(c.file, stamp, c.counter), c.name);
}

TEST(StateFiles, BackupsOfTheSameFileNeverOverwriteOneAnother)
{
    const ProgramFolder folder;
    const QString relative = QStringLiteral("np_Game/Saved State 2.uss");
    const QString file = folder.File(relative);
    // The stamp is the file's modification time, the same for every backup below.
    const auto write = [&](const QByteArray& content) {
        folder.Write(relative, content);
        QFile saved(file);
        // ReadWrite keeps the content just written, where WriteOnly alone would truncate it. The
        // time has to be set after the writing, since writing changes it.
        ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
        ASSERT_TRUE(saved.setFileTime(
            QDateTime(QDate(2024, 5, 1), QTime(20, 15), Qt::UTC), QFileDevice::FileModificationTime));
    };
    // An ASSERT inside the lambda leaves only the lambda, so this wrapper is what stops the test
    // itself.
    ASSERT_NO_FATAL_FAILURE(write("first"));
    const QString stamp = Net::FileStamp(file, QStringLiteral("yyyy-MM-dd HH-mm"));
    ASSERT_FALSE(stamp.isEmpty());
    ASSERT_TRUE(StateFiles::Backup(file));
    ASSERT_NO_FATAL_FAILURE(write("second"));
    ASSERT_TRUE(StateFiles::Backup(file));
    // The file has not changed since the last backup, yet a third copy is made: Backup does not
    // compare contents, unlike BackUpSlots in the next test.
    ASSERT_TRUE(StateFiles::Backup(file));
    const QString backups = folder.File(QStringLiteral("np_Game/Backups/Saved State 2 (") + stamp);
    EXPECT_EQ(LocalDB::ReadAll(backups + QStringLiteral(").uss"), LocalDB::kSmallFileMost), "first");
    EXPECT_EQ(LocalDB::ReadAll(backups + QStringLiteral(") 2.uss"), LocalDB::kSmallFileMost), "second");
    EXPECT_EQ(LocalDB::ReadAll(backups + QStringLiteral(") 3.uss"), LocalDB::kSmallFileMost), "second");
    EXPECT_EQ(LocalDB::ReadAll(file, LocalDB::kSmallFileMost), "second");
    EXPECT_FALSE(StateFiles::Backup(folder.File(QStringLiteral("np_Game/Saved State 9.uss"))));
    // A file in the way of "Backups" makes the backup fail.
    folder.Write(QStringLiteral("other/Backups"), "a file");
    folder.Write(QStringLiteral("other/Saved State 1.uss"), "x");
    EXPECT_FALSE(StateFiles::Backup(folder.File(QStringLiteral("other/Saved State 1.uss"))));
}

// Before an online start each slot has a backup of its very bytes: one backed up as it is gets no
// second, one changed since its backup and one never backed up get one, and a second pass makes none.
// A link is never followed: not at a slot's name, not at a backup's, not where a backup would go.
TEST(StateFiles, EverySlotGetsOneBackupOfItsBytes)
{
    const ProgramFolder folder;
    const QString np = QStringLiteral("np_Game/");
    const QString backups = np + QStringLiteral("Backups/");
    // This stamp lies in the past, while the slots are written now, so the prepared backups and
    // the new ones get different names.
    const QString old = QStringLiteral(" (2024-05-01 20-15).uss");
    folder.Write(np + QStringLiteral("Saved State 1.uss"), "kept as it was");
    folder.Write(backups + QStringLiteral("Saved State 1") + old, "kept as it was");
    folder.Write(np + QStringLiteral("Saved State 2.uss"), "changed");
    folder.Write(backups + QStringLiteral("Saved State 2") + old, "earlier");
    folder.Write(np + QStringLiteral("Saved State 3.uss"), "never");
    // Slot 3's bytes under another slot's backup name, and under a link named as its own, are no backup.
    folder.Write(backups + QStringLiteral("Saved State 4") + old, "never");
    folder.Write(QStringLiteral("outside/same.uss"), "never");
    // The link's target holds exactly slot 3's bytes. Comparing through the link would find a
    // matching backup and leave the slot without one of its own.
    ASSERT_TRUE(QFile::link(folder.File(QStringLiteral("outside/same.uss")),
        folder.File(backups + QStringLiteral("Saved State 3") + old)));
    // Where slot 2's backup would go first, a link leads nowhere.
    const QString slot2 = folder.File(np + QStringLiteral("Saved State 2.uss"));
    const QString stamp = Net::FileStamp(slot2, QStringLiteral("yyyy-MM-dd HH-mm"));
    ASSERT_FALSE(stamp.isEmpty());
    const QString through = folder.File(QStringLiteral("outside/written through.uss"));
    // The target does not exist, so a check that follows links would call the name free, and a
    // copy would then create the file outside the game's folder. The name must count as taken,
    // which moves the backup on to the counter 2.
    ASSERT_TRUE(QFile::link(through,
        folder.File(backups + StateFiles::BackupName(QStringLiteral("Saved State 2.uss"), stamp, 1))));
    // A link at a slot's name.
    folder.Write(QStringLiteral("outside/secret"), "not the game's");
    ASSERT_TRUE(QFile::link(folder.File(QStringLiteral("outside/secret")),
        folder.File(np + QStringLiteral("Saved State 5.uss"))));

    const auto contents = [&] {
        QMap<QString, QByteArray> found;
        // QDir::System is needed to list the link that leads nowhere; QDir::Files alone leaves
        // broken links out.
        const QFileInfoList entries
            = QDir(folder.File(backups)).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries)
            found.insert(entry.fileName(),
                entry.isSymLink() ? QByteArray("(link)") : folder.Read(backups + entry.fileName()));
        return found;
    };
    const StateFiles::SlotBackups first = StateFiles::BackUpSlots(folder.File(np));
    // Slot 1 already has a backup with the same bytes. Slot 5 is a link and is passed over: it
    // appears neither among the made nor among the failed.
    EXPECT_EQ(first.made, (QList<qint64>{2, 3}));
    EXPECT_TRUE(first.failed.isEmpty());
    // Slot 3 gets a stamp of its own, since the minute may have changed between writing the two
    // slots. Reading it after the backup is fine because the slot file itself is not changed.
    const QString stamp3 = Net::FileStamp(
        folder.File(np + QStringLiteral("Saved State 3.uss")), QStringLiteral("yyyy-MM-dd HH-mm"));
    const QMap<QString, QByteArray> expected{
        {QStringLiteral("Saved State 1") + old, "kept as it was"},
        {QStringLiteral("Saved State 2") + old, "earlier"},
        {StateFiles::BackupName(QStringLiteral("Saved State 2.uss"), stamp, 1), "(link)"},
        {StateFiles::BackupName(QStringLiteral("Saved State 2.uss"), stamp, 2), "changed"},
        {QStringLiteral("Saved State 3") + old, "(link)"},
        {StateFiles::BackupName(QStringLiteral("Saved State 3.uss"), stamp3, 1), "never"},
        {QStringLiteral("Saved State 4") + old, "never"},
    };
    EXPECT_EQ(contents(), expected);
    EXPECT_FALSE(QFileInfo::exists(through));
    EXPECT_EQ(folder.Read(QStringLiteral("outside/secret")), "not the game's");

    const StateFiles::SlotBackups second = StateFiles::BackUpSlots(folder.File(np));
    EXPECT_TRUE(second.made.isEmpty());
    EXPECT_TRUE(second.failed.isEmpty());
    // The new backups must now be recognised by their bytes, or each online start would add
    // another copy.
    EXPECT_EQ(contents(), expected);
}

TEST(StateFiles, UploadNameOnAFixedClockAndRandomNumber)
{
    const QDateTime when(QDate(2024, 5, 1), QTime(20, 15, 3));
    EXPECT_EQ(StateFiles::UploadName(QStringLiteral("Demo Game"), when, 2, 0x0A1B2C3D),
        QStringLiteral("Demo Game2024-05-01 20:15:03_2_0a1b2c3d.uss"));
    // The random number is written as eight lower-case hex digits with leading zeros, so 0x1
    // becomes 00000001.
    EXPECT_EQ(StateFiles::UploadName(QStringLiteral("G"), when, 9, 0x1),
        QStringLiteral("G2024-05-01 20:15:03_9_00000001.uss"));
}

TEST(StateFiles, SlotsAndStoredNames)
{
    // The number at the start counts after any spaces, and what follows it is ignored. No number
    // gives 0, and so does one too large for 64 bits. A minus sign is kept, so the caller must
    // still check the range.
    const QList<QPair<QString, qint64>> leading = {{QStringLiteral("3"), 3}, {QStringLiteral("3.9"), 3},
        {QStringLiteral(" 7 "), 7}, {QStringLiteral("x3"), 0}, {QString(), 0}, {QStringLiteral("-2"), -2},
        {QStringLiteral("12abc"), 12}, {QStringLiteral("99999999999999999999999"), 0}};
    for (const auto& [value, slot] : leading)
        EXPECT_EQ(StateFiles::LeadingSlot(value), slot) << qPrintable(value);

    // Two dots are refused only as a whole part of the path, so "a..b.uss" passes, as does a plain
    // subfolder.
    for (const QString& fine : {QStringLiteral("Game2024-05-01 20:15:03_2_0a1b2c3d.uss"),
             QStringLiteral("folder/state.uss"), QStringLiteral("a..b.uss")})
        EXPECT_TRUE(StateFiles::StoredNameSafe(fine)) << qPrintable(fine);
    // A backslash counts as a separator as well, whatever the platform. Names from the root,
    // control characters including 0x7f and the empty name are refused too.
    for (const QString& hostile : {QStringLiteral("../x.uss"), QStringLiteral("a/../../x.uss"),
             QStringLiteral("a\\..\\x.uss"), QStringLiteral("/etc/passwd"), QStringLiteral("\\x.uss"),
             QStringLiteral("x\n.uss"), QStringLiteral("x\x7f.uss"), QString()})
        EXPECT_FALSE(StateFiles::StoredNameSafe(hostile)) << qPrintable(hostile);
}

TEST(StateLog, LinesFlattenBreaksAndEndInCrLf)
{
    const QDateTime when(QDate(2024, 5, 1), QTime(9, 5, 7));
    // A CR followed by LF is one break and gives one bar, not two.
    EXPECT_EQ(StateLog::Line(when, QStringLiteral("a\r\nb\nc\rd")),
        QStringLiteral("2024-05-01 09:05:07  a | b | c | d\r\n"));
    // The cut at 160 is made on the raw bytes, before breaks are replaced. The text ahead of the
    // z's takes 14 of them, leaving 146; the break then grows into " | ", so the result is 162
    // characters long.
    EXPECT_EQ(StateLog::Excerpt("200 OK\nstored\x01" + QByteArray(300, 'z')),
        QStringLiteral("200 OK | stored ") + QString(160 - 14, QLatin1Char('z')));
}

TEST(StateLog, BeginsAnewOnceTheFileReachedItsLimit)
{
    const ProgramFolder folder;
    const QString file = StateLog::File();
    ASSERT_EQ(file, folder.File(QStringLiteral("UserData/states-log.txt")));
    // The size is judged before the entry is added. One byte under the limit the entry is
    // appended, even though the file then passes the limit; at the limit the old content goes.
    for (const qint64 size : {StateLog::kLogLimit - 1, StateLog::kLogLimit}) {
        ASSERT_TRUE(LocalDB::WriteAll(file, QByteArray(size, 'x')));
        StateLog::Write(QStringLiteral("entry"));
        const QByteArray text = LocalDB::ReadAll(file, LocalDB::kSmallFileMost);
        EXPECT_TRUE(text.endsWith("  entry\r\n")) << size;
        EXPECT_EQ(text.startsWith("xxx"), size < StateLog::kLogLimit) << size;
        // The filler has no line break, so exactly one is expected whether the old content was
        // kept or dropped.
        EXPECT_EQ(text.count('\n'), 1);
    }
}

} // namespace state_files_test
