// The user's folders named in `user-dirs.dirs`: read by the program alone, never waited on.

#include "platform/platform.h"
#include "support/FsuaeFolder.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct Places {
    QString desktop;
    QString pictures;
    QString emulatorHome;
    bool operator==(const Places&) const = default;
};

Places Found()
{
    return {Platform::DesktopFolder(), Platform::PicturesFolder(), Platform::EmulatorHomeFolder()};
}

// The settings name the desktop and pictures folders ("$HOME" in them is the home folder); one that
// names none, or a relative one, leaves the usual folder in the home folder.
TEST(UserDirs, TheSettingsNameTheFolders)
{
    FsuaeFolder folder;
    const QString home = folder.File("home");
    QDir().mkpath(home + "/Dokumente");
    folder.Write("home/.config/user-dirs.dirs",
        "# written by a test\n"
        "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        "XDG_PICTURES_DIR=\"Bilder\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(Found(), (Places{home + "/Schreibtisch", home + "/Pictures", home + "/Dokumente/FS-UAE"}));
    QFile::remove(folder.File("home/.config/user-dirs.dirs"));
    EXPECT_EQ(Found(), (Places{home + "/Desktop", home + "/Pictures", home + "/FS-UAE"}));
}

// The settings file made a FIFO, a link to a FIFO or a link to a device: every folder is found at
// once, as without the file, and the file stays as it was.
TEST(UserDirs, ASettingsFileThatIsNotRegularIsPassedOverWithoutWaiting)
{
    FsuaeFolder folder;
    const QString home = folder.File("home");
    const QString config = home + "/.config";
    QDir().mkpath(config);
    const QString file = config + "/user-dirs.dirs";
    for (const Odd kind : {Odd::Fifo, Odd::LinkToFifo, Odd::LinkToZero}) {
        SCOPED_TRACE(int(kind));
        QFile::remove(file);
        ASSERT_TRUE(MakeOdd(config, {kind, "user-dirs.dirs"}));
        Places found;
        EXPECT_TRUE(EndsInTime([&] { found = Found(); }, {file, file + ".fifo"}));
        EXPECT_EQ(found, (Places{home + "/Desktop", home + "/Pictures", home + "/FS-UAE"}));
        EXPECT_TRUE(QFileInfo::exists(file) && !QFileInfo(file).isFile());
    }
}

} // namespace
