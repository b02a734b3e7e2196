// The program's own files are written and read at their very names: never through a link, and what
// cannot be read there is set aside, never lost.

#include "core/LocalDB.h"
#include "support/OwnFileCases.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A whole record replaces a link at its name, not the file it leads to; a FIFO, folder or huge file
// there is set aside whole, unread.
TEST(LocalDBOwnFiles, AWholeWriteReplacesTheNameItselfAndLosesNothing)
{
    for (const AtNameCase& c : kAtNameCases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString file = folder.filePath("startup-times.txt");
        const AtNameSetUp standing(file, c.kind);
        ASSERT_TRUE(standing.Made());
        bool written = false;
        QString failure;
        EXPECT_TRUE(EndsInTime(
            [&] { written = LocalDB::WriteOwnFile(file, "the record\n", LocalDB::kSmallFileMost, &failure); },
            standing.Fifos()));
        EXPECT_TRUE(written) << failure.toStdString();
        standing.ExpectKept("the record\n");
    }
}

// Data larger than the file may be read back with is refused, and the old file kept.
TEST(LocalDBOwnFiles, AWriteLargerThanItsLimitIsRefused)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(".instance-window");
    ASSERT_TRUE(LocalDB::WriteOwnFile(file, "1\r\n2\r\n", 16));
    QString failure;
    EXPECT_FALSE(LocalDB::WriteOwnFile(file, QByteArray(17, 'x'), 16, &failure));
    EXPECT_EQ(failure, "it would be larger than 16 bytes, too large to be read again");
    QByteArray content;
    ASSERT_TRUE(LocalDB::ReadOwnFile(file, content, 16));
    EXPECT_EQ(content, "1\r\n2\r\n");
}

// An own file is read at its name only: a link there, to a file or a FIFO, is refused by name and not
// waited on.
TEST(LocalDBOwnFiles, AReadFollowsNoLink)
{
    QTemporaryDir folder;
    const QString own = folder.filePath("end-notes.txt");
    const QString other = folder.filePath("other.txt");
    QFile out(other);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("the person's own words\n");
    out.close();
    ASSERT_TRUE(MakeFifo(folder.filePath("elsewhere.fifo")));
    for (const QString& target : {other, folder.filePath("elsewhere.fifo")}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(own);
        ASSERT_TRUE(QFile::link(target, own));
        QByteArray content = "untouched";
        QString failure;
        bool read = true;
        EXPECT_TRUE(
            EndsInTime([&] { read = LocalDB::ReadOwnFile(own, content, 1'000, &failure); }, {target}));
        EXPECT_FALSE(read);
        EXPECT_EQ(content, QByteArray());
        EXPECT_EQ(failure, "end-notes.txt is not a regular file");
    }
    QString failure;
    QByteArray content;
    EXPECT_TRUE(LocalDB::ReadOwnFile(other, content, 1'000, &failure)) << failure.toStdString();
    EXPECT_EQ(content, "the person's own words\n");
}

// Setting aside moves the name itself, whatever it is, to the first free name: earlier ones stay, a
// FIFO is not opened and a link keeps leading where it led.
TEST(LocalDBOwnFiles, SetAsideKeepsEveryEarlierFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("pelloquin.sqlite");
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        const QString aside = LocalDB::SetAside(file);
        EXPECT_FALSE(QFile::exists(file));
        QFile in(aside);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(in.readAll(), content);
    }
    EXPECT_TRUE(QFile::exists(file + ".unreadable"));
    EXPECT_TRUE(QFile::exists(file + ".unreadable-2"));

    ASSERT_TRUE(MakeFifo(file));
    QString fifoAside;
    EXPECT_TRUE(EndsInTime([&] { fifoAside = LocalDB::SetAside(file); }, {file}));
    EXPECT_EQ(fifoAside, file + ".unreadable-3");
    ASSERT_TRUE(QFile::link(folder.filePath("nowhere"), file));
    EXPECT_EQ(LocalDB::SetAside(file), file + ".unreadable-4");
    EXPECT_EQ(QFileInfo(file + ".unreadable-4").symLinkTarget(), folder.filePath("nowhere"));
    EXPECT_EQ(LocalDB::SetAside(folder.filePath("missing.sqlite")), QString());
}

} // namespace
