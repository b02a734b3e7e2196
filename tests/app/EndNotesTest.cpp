// The notes of a run the system ended are kept whatever stands at their file's name, and the next
// start shows them and nothing else.

#include "app/EndNotes.h"
#include "app/App.h"
#include "core/LocalDB.h"
#include "platform/platform.h"
#include "support/OwnFileCases.h"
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

} // namespace
