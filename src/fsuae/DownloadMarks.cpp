/*
 * Removes download marks from the program's own files and from FS-UAE's `System` folder.
 * ClearBlocks checks one leading program for each tree and, only if that one is marked, lets
 * Unmark walk the tree. This spares a walk through every file at an ordinary start. Marks are read
 * and removed through HasMark and RemoveMark, which go to the platform unless a test has put its
 * own functions in place.
 */
#include "fsuae/DownloadMarks.h"

#include "fsuae/Folders.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace FSUAE {

namespace {

// An empty function means the platform's own call is used; each of the two is checked separately.
std::function<bool(const QString&)> testHasMark;
std::function<void(const QString&)> testRemoveMark;

bool HasMark(const QString& file)
{
    return testHasMark ? testHasMark(file) : Platform::HasDownloadMark(file);
}

void RemoveMark(const QString& file)
{
    if (testRemoveMark)
        testRemoveMark(file);
    else
        Platform::RemoveDownloadMark(file);
}

// The program's executable as it lies in the program folder.
QString Executable()
{
    const QString home = AppHome();
    // The executable's path can be asked for only once the application object exists.
    if (home.isEmpty() || !QCoreApplication::instance())
        return {};
    return home + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void ClearOwnFiles()
{
    const QString executable = Executable();
    // Also ends here when Executable gave no path, since an empty path never counts as marked.
    if (!IsMarked(executable))
        return;
    const QFileInfo info(executable);
    QString base = info.fileName();
    // Asked with an empty name, so that only the ending is left. If that is ".exe", "Game.exe"
    // gives "Game" and the folder "Game Libs" below.
    const QString ending = Platform::ProgramFileName(QString());
    if (!ending.isEmpty() && base.endsWith(ending, Qt::CaseInsensitive))
        base.chop(ending.size());
    Unmark(executable);
    const QDir folder = info.dir();
    // Both ways of naming the folders are tried; Unmark passes over those that do not exist.
    for (const QString& name : {base + QStringLiteral(" Libs"), base + QStringLiteral(" Resources"),
             QStringLiteral("Libs"), QStringLiteral("Resources")})
        Unmark(folder.filePath(name));
}

} // namespace

bool FixDownloadBlocks()
{
    ClearBlocks(true);
    return false;
}

void ClearBlocks(bool includeOwnFiles)
{
    if (includeOwnFiles)
        ClearOwnFiles();
    // The launcher stands for the whole tree: while it is unmarked, marks on other files there are
    // not looked for.
    if (!IsMarked(Launcher()))
        return;
    const QString folder = Folder();
    if (!folder.isEmpty())
        Unmark(folder + QStringLiteral("/System"));
}

bool IsMarked(const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    return HasMark(QDir::toNativeSeparators(file));
}

void Unmark(const QString& item)
{
    if (item.isEmpty())
        return;
    const QFileInfo info(item);
    if (!info.exists())
        return;
    // A link to a folder is not entered but handled below as a single item; following it could
    // lead out of the tree or round in a circle.
    if (info.isDir() && !info.isSymLink()) {
        const QDir folder(item);
        const QStringList entries = folder.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& entry : entries)
            Unmark(folder.filePath(entry));
        return;
    }
    RemoveMark(QDir::toNativeSeparators(item));
}

void UseMarksForTest(
    std::function<bool(const QString&)> hasMark, std::function<void(const QString&)> removeMark)
{
    // Two empty functions bring back the platform's calls.
    testHasMark = std::move(hasMark);
    testRemoveMark = std::move(removeMark);
}

} // namespace FSUAE
