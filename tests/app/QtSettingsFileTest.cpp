// Qt's own settings, which a file chooser reads whole with an open that waits, come from a checked
// file in the data folder.

#include "app/QtSettingsFile.h"
#include "support/OwnFileCases.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Content(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Whatever stands at "QtProject.conf" in the data folder, Qt's settings are read from there at once and
// nothing large is read: a link is replaced, not followed, a FIFO, folder or huge file set aside. A file
// chooser then starts and keeps its state there.
TEST(QtSettingsFile, AFileChooserReadsItsSettingsFromACheckedFileInTheDataFolder)
{
    for (const AtNameCase& c : kAtNameCases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString file = folder.filePath("QtProject.conf");
        const AtNameSetUp standing(file, c.kind);
        ASSERT_TRUE(standing.Made());
        QString read;
        // What a file chooser first does, off the window's thread so that a wait fails the test.
        EXPECT_TRUE(EndsInTime(
            [&] {
                KeepQtSettingsIn(folder.path());
                const QSettings settings(QSettings::UserScope, "QtProject");
                EXPECT_FALSE(settings.childGroups().contains("FileDialog"));
                read = settings.fileName();
            },
            standing.Fifos()));
        EXPECT_EQ(read, file);
        standing.ExpectNothingLost();
        if (c.kind == AtName::Earlier) {
            EXPECT_EQ(Content(file), AtNameSetUp::EarlierLines());
        } else {
            EXPECT_FALSE(QFileInfo::exists(file) || QFileInfo(file).isSymLink());
        }

        {
            const QFileDialog chooser(nullptr, "Choose a picture", folder.path());
        }
        EXPECT_TRUE(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
        EXPECT_TRUE(Content(file).contains("[FileDialog]")) << Content(file).toStdString();
    }
}

// Qt's lock file beside it is checked too: Qt reads one it finds.
TEST(QtSettingsFile, ALockFileThatIsNotRegularIsSetAside)
{
    QTemporaryDir folder;
    const QString lock = folder.filePath("QtProject.conf.lock");
    ASSERT_TRUE(MakeFifo(lock));
    EXPECT_TRUE(EndsInTime([&] { KeepQtSettingsIn(folder.path()); }, {lock}));
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(QFileInfo::exists(lock + ".unreadable"));
    {
        QSettings settings(QSettings::UserScope, "QtProject");
        settings.setValue("FileDialog/shown", true);
    }
    EXPECT_TRUE(Content(folder.filePath("QtProject.conf")).contains("shown=true"));
}

} // namespace
