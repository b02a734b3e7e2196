#include "fsuae/EmptyFolder.h"

#include "core/LocalDB.h"
#include "fsuae/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace FSUAE {

namespace {

constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool RealFolder(const QString& path)
{
    const QFileInfo item(path);
    return item.isDir() && !item.isSymLink();
}

// Whatever stands at the path goes, and a new folder takes its place; false when it cannot.
bool MakeAfresh(const QString& path)
{
    // A folder made read-only here is opened for the removal of what it holds; a link is never followed.
    if (RealFolder(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DeleteTree(path);
    return QDir().mkdir(path) && RealFolder(path);
}

bool HoldsOnly(const QString& folder, const QString& name)
{
    const QStringList items = QDir(folder).entryList(kEverything);
    return items.isEmpty() || items == QStringList{name};
}

} // namespace

QString EmptyWorkFolder(QString* tried)
{
    QString data;
    try {
        data = LocalDB::DataFolder();
    } catch (const std::runtime_error&) {
        return {};
    }
    const QString outer = data + QStringLiteral("/FS-UAE Working Folder");
    const QString empty = outer + QStringLiteral("/Empty");
    if (tried)
        *tried = QDir::toNativeSeparators(empty);
    if (!RealFolder(outer) || !HoldsOnly(outer, QStringLiteral("Empty"))) {
        if (!MakeAfresh(outer))
            return {};
    }
    if (!RealFolder(empty) || !QDir(empty).isEmpty(kEverything)) {
        if (!MakeAfresh(empty))
            return {};
    }
    // FS-UAE may not leave anything here for the next start to find.
    if (!QFile::setPermissions(empty, QFile::ReadOwner | QFile::ExeOwner))
        return {};
    if (!RealFolder(empty) || !QDir(empty).isEmpty(kEverything))
        return {};
    return empty;
}

} // namespace FSUAE
