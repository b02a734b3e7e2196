// The notes of a run the system ended are kept whatever stands at their file's name, and the next
// start shows them and nothing else.

#include "app/EndNotes.h"
#include "app/App.h"
#include "core/LocalDB.h"
#include "platform/platform.h"
#include "support/OwnFileCases.h"
#include "support/PermissionCases.h"
#include "support/ProgramFolder.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A link at the notes' name, to a large or small file, is replaced and never written through or shown;
// a FIFO, folder or huge file is set aside unread; earlier notes stay and show first.
TEST(EndNotes, TheNoteIsKeptAndNothingEarlierIsLost)
{
    const QString spare = Platform::PrivateTempFolder() + "/" + App::InstanceName() + "-end-notes.txt";
    for (const AtNameCase& c : kAtNameCases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        QFile::remove(spare);
        const QString file = LocalDB::DataFolder() + "/end-notes.txt";
        const AtNameSetUp standing(file, c.kind);
        ASSERT_TRUE(standing.Made());
        EXPECT_TRUE(EndsInTime(
            [] { EndNotes::Keep("The custom colours could not be saved: here"); }, standing.Fifos()));
        standing.ExpectKept(standing.Appended("The custom colours could not be saved: here\n"));
        EXPECT_FALSE(QFileInfo::exists(spare));
        EXPECT_EQ(EndNotes::Take(),
            (c.kind == AtName::Earlier ? QStringLiteral("an earlier line ") : QString())
                + "The custom colours could not be saved: here");
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

// The next start reads no notes through a link at their name: what it leads to is neither shown nor
// touched.
TEST(EndNotes, ALinkAtTheNameShowsNothing)
{
    ProgramFolder folder;
    QFile::remove(Platform::PrivateTempFolder() + "/" + App::InstanceName() + "-end-notes.txt");
    folder.Write("elsewhere.txt", "the person's own words\n");
    ASSERT_TRUE(QFile::link(folder.File("elsewhere.txt"), LocalDB::DataFolder() + "/end-notes.txt"));
    EXPECT_EQ(EndNotes::Take(), QString());
    EXPECT_EQ(folder.Read("elsewhere.txt"), "the person's own words\n");
}

// Notes the next start cannot read (larger than notes grow, a FIFO, one the person may not read) are
// set aside whole, never waited on, and the status line says where they went.
TEST(EndNotes, UnreadableNotesAreSetAsideAndNamed)
{
    if (!PermissionCases::RunsHere())
        return;
    enum Kind { TooLarge, Fifo, NotAllowed };
    for (const Kind kind : {TooLarge, Fifo, NotAllowed}) {
        SCOPED_TRACE(int(kind));
        ProgramFolder folder;
        QFile::remove(Platform::PrivateTempFolder() + "/" + App::InstanceName() + "-end-notes.txt");
        const QString file = LocalDB::DataFolder() + "/end-notes.txt";
        const QByteArray large(LocalDB::kSmallFileMost + 1, 'n');
        const QStringList whys{"end-notes.txt was not read: it is larger than 1 MB",
            "end-notes.txt is not a regular file", "Could not read end-notes.txt"};
        if (kind == Fifo) {
            ASSERT_TRUE(MakeFifo(file));
        } else {
            folder.Write("UserData/end-notes.txt", kind == TooLarge ? large : "a note\n");
            if (kind == NotAllowed) {
                ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
            }
        }
        QString notes;
        EXPECT_TRUE(EndsInTime([&] { notes = EndNotes::Take(); }, {file, file + ".unreadable"}));
        EXPECT_EQ(notes,
            "The notes of the last run could not be read (" + whys[kind] + "), so they were set aside as "
                + file + ".unreadable.");
        EXPECT_FALSE(QFileInfo::exists(file));
        if (kind == TooLarge) {
            EXPECT_EQ(folder.Read("UserData/end-notes.txt.unreadable"), large);
        }
        EXPECT_EQ(EndNotes::Take(), QString());
    }
}

} // namespace
