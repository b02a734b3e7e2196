/*
 * Checks how the launcher's start errors are turned into help for the user. LauncherStartProblem
 * picks the first line with a loader error from the launcher's start log, and PackageFor names the
 * package for a library mentioned in such an error. Both give an empty string when they have
 * nothing to say.
 */
#include "fsuae/LauncherProblems.h"
#include "core/LocalDB.h"
#include "support/FsuaeFolder.h"

#include <QFile>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(PackageFor, FirstKnownLibraryInTheError)
{
    struct Case {
        const char* error;
        const char* package;
    };
    // The order of the known libraries decides, not their place in the error: glib wins over gtk
    // in both rows that name the two. Letter case is ignored.
    const Case cases[] = {
        {"fs-uae: error while loading shared libraries: libSDL2-2.0.so.0: cannot open shared object file",
            "libsdl2-2.0-0"},
        {"LIBGLIB-2.0.SO.0 and libgtk-3.so.0 are missing", "libglib2.0-0t64 (or libglib2.0-0)"},
        {"libgtk-3.so.0 and libglib-2.0.so.0 are missing", "libglib2.0-0t64 (or libglib2.0-0)"},
        {"libxcb-cursor.so.0: cannot open", "libxcb-cursor0"},
        {"libGL.so.1", "libgl1 libgl1-mesa-dri"},
        {"libEGL.so.1", "libegl1"},
        {"libdbus-1.so.3", "libdbus-1-3"},
        {"libstdc++.so.6: version `GLIBCXX_3.4.32' not found", "libstdc++6"},
        {"libfoo.so.1: cannot open shared object file", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::PackageFor(c.error), c.package) << c.error;
}

TEST(LauncherStartProblem, FirstLineWithALoaderError)
{
    FsuaeFolder folder;
    EXPECT_EQ(FSUAE::LauncherStartLog(), folder.DataFolder() + "/launcher-start.txt");
    // No log has been written yet, and that counts as no problem.
    EXPECT_EQ(FSUAE::LauncherStartProblem(), "");
    struct Case {
        QByteArray content;
        const char* problem;
    };
    // A line may end in CRLF, CR or LF, and the blanks around it are trimmed. In the second row
    // the last line is a loader error as well, but the first one found is returned.
    const Case cases[] = {
        {"", ""},
        {"starting\r\n   ./fs-uae: /lib/libc.so.6: version `GLIBC_2.38' not found  \r\nlater: cannot open "
         "shared "
         "object file\r\n",
            "./fs-uae: /lib/libc.so.6: version `GLIBC_2.38' not found"},
        {"a\rfs-uae: error while loading shared libraries: libopenal.so.1\nb",
            "fs-uae: error while loading shared libraries: libopenal.so.1"},
        {"libx.so: not found (required by fs-uae)", "libx.so: not found (required by fs-uae)"},
        {"all is well\nstarted\n", ""},
    };
    for (const Case& c : cases) {
        folder.Write("UserData/launcher-start.txt", c.content);
        EXPECT_EQ(FSUAE::LauncherStartProblem(), c.problem) << c.content.toStdString();
    }
    LocalDB::SetReadFaultForTest([](const QString& file) { return file.endsWith("launcher-start.txt"); });
    // This text would be reported if it could be read, so the empty answer comes from the failed
    // read.
    folder.Write("UserData/launcher-start.txt", "error while loading shared libraries: libgbm.so.1");
    EXPECT_EQ(FSUAE::LauncherStartProblem(), "");
    // The fault is shared state and would reach later tests if it stayed set.
    LocalDB::SetReadFaultForTest({});
}

} // namespace
