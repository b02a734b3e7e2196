/*
 * Turns what a failed launcher start left in its log into an error line and a package name. The
 * path runs from the log's name to the first line holding a loader phrase, and from such a line
 * through a table of markers to a package. LauncherStartProblem finds the log by itself, while
 * PackageFor works on whatever text its caller passes. Nothing is kept between calls, so the log
 * is read anew each time, and an empty string means that a step found nothing.
 */
#include "fsuae/LauncherProblems.h"

#include "core/LocalDB.h"
#include "fsuae/TextRules.h"

#include <QFileInfo>

#include <stdexcept>

namespace FSUAE {

namespace {

// Looked for anywhere in a line and in any letter case, so "glibc_" also catches a message that
// says "GLIBC_".
const QLatin1String kLoaderErrors[] = {
    QLatin1String("error while loading shared libraries"),
    QLatin1String("cannot open shared object"),
    QLatin1String("glibc_"),
    QLatin1String("not found (required by"),
};

// The marker stops before the version number, so "libegl.so" also matches "libEGL.so.1". The
// package may hold two names or an alternative in brackets, so it is not always one package name.
struct Library {
    QLatin1String marker;
    QLatin1String package;
};

// Order counts: the first row whose marker occurs in the error wins.
const Library kLibraries[] = {
    {QLatin1String("libxcb-dri2.so"), QLatin1String("libxcb-dri2-0")},
    {QLatin1String("libxcb-dri3.so"), QLatin1String("libxcb-dri3-0")},
    {QLatin1String("libxcb-glx.so"), QLatin1String("libxcb-glx0")},
    {QLatin1String("libglesv2.so"), QLatin1String("libgles2")},
    {QLatin1String("libegl.so"), QLatin1String("libegl1")},
    {QLatin1String("libgl.so"), QLatin1String("libgl1 libgl1-mesa-dri")},
    {QLatin1String("libgbm.so"), QLatin1String("libgbm1")},
    {QLatin1String("libasound.so"), QLatin1String("libasound2t64 (or libasound2)")},
    {QLatin1String("libxss.so"), QLatin1String("libxss1")},
    {QLatin1String("libopenal.so"), QLatin1String("libopenal1")},
    {QLatin1String("libsdl2-2.0.so"), QLatin1String("libsdl2-2.0-0")},
    {QLatin1String("libpng16.so"), QLatin1String("libpng16-16t64 (or libpng16-16)")},
    {QLatin1String("libglib-2.0.so"), QLatin1String("libglib2.0-0t64 (or libglib2.0-0)")},
    {QLatin1String("libgtk-3.so"), QLatin1String("libgtk-3-0t64 (or libgtk-3-0)")},
    {QLatin1String("libunwind.so"), QLatin1String("libunwind8")},
    {QLatin1String("libstdc++.so"), QLatin1String("libstdc++6")},
    {QLatin1String("libxkbcommon.so"), QLatin1String("libxkbcommon0")},
    {QLatin1String("libxcb-xinerama.so"), QLatin1String("libxcb-xinerama0")},
    {QLatin1String("libxcb-icccm.so"), QLatin1String("libxcb-icccm4")},
    {QLatin1String("libxcb-image.so"), QLatin1String("libxcb-image0")},
    {QLatin1String("libxcb-keysyms.so"), QLatin1String("libxcb-keysyms1")},
    {QLatin1String("libxcb-render-util.so"), QLatin1String("libxcb-render-util0")},
    {QLatin1String("libxcb-cursor.so"), QLatin1String("libxcb-cursor0")},
    {QLatin1String("libfontconfig.so"), QLatin1String("libfontconfig1")},
    {QLatin1String("libfreetype.so"), QLatin1String("libfreetype6")},
    {QLatin1String("libdbus-1.so"), QLatin1String("libdbus-1-3")},
};

bool ShowsLoaderError(const QString& line)
{
    for (QLatin1String error : kLoaderErrors) {
        if (line.contains(error, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString LauncherStartLog()
{
    // DataFolder reports a missing folder by throwing; turned into "" here, it lets callers just
    // test for empty.
    try {
        return LocalDB::DataFolder() + QStringLiteral("/launcher-start.txt");
    } catch (const std::runtime_error&) {
        return {};
    }
}

QString LauncherStartProblem()
{
    const QString log = LauncherStartLog();
    if (log.isEmpty() || !QFileInfo::exists(log))
        return {};
    QByteArray content;
    if (!LocalDB::ReadSmallFile(log, content))
        return {};
    for (const QString& line : Rules::SplitLines(QString::fromUtf8(content))) {
        if (ShowsLoaderError(line))
            return line.trimmed();
    }
    return {};
}

QString PackageFor(const QString& loaderError)
{
    // For "libGL.so.1: cannot open shared object file" no earlier row matches, so the "libgl.so"
    // row gives "libgl1 libgl1-mesa-dri".
    for (const Library& library : kLibraries) {
        if (loaderError.contains(library.marker, Qt::CaseInsensitive))
            return library.package;
    }
    return {};
}

} // namespace FSUAE
