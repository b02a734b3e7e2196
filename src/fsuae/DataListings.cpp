#include "fsuae/DataListings.h"

#include "fsuae/Folders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace FSUAE {

namespace {

const QLatin1String kLayoutEnding(".ini");
const QLatin1String kMappingEnding(".conf");

QFileInfoList Entries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void SortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

// The pad's name before its " #" number, in lower case, with letters a to z, digits, "_" kept and
// each blank and "-" as "_"; every other character dropped.
QString MappingKey(const QString& padName)
{
    const qsizetype number = padName.indexOf(QLatin1String(" #"));
    const QString lower = (number > 0 ? padName.left(number) : padName).toLower();
    QString key;
    key.reserve(lower.size());
    for (QChar c : lower) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            key.append(c);
        else if (c == QLatin1Char(' ') || c == QLatin1Char('-'))
            key.append(QLatin1Char('_'));
    }
    return key;
}

} // namespace

QStringList SubFolderNames(const QString& folderName, const QString& ending)
{
    const QString fsuae = Folder();
    if (fsuae.isEmpty())
        return {};
    const QString folder = folderName.compare(QLatin1String("Shaders"), Qt::CaseInsensitive) == 0
        ? fsuae + QStringLiteral("/Data/Shaders")
        : fsuae + QLatin1Char('/') + folderName;
    if (!QFileInfo(folder).isDir())
        return {};
    QStringList names;
    for (const QFileInfo& entry : Entries(folder)) {
        const QString name = entry.fileName();
        if (ending.isEmpty() ? entry.isDir() : entry.isFile() && name.endsWith(ending, Qt::CaseInsensitive))
            names.append(name.left(name.size() - ending.size()));
    }
    SortNames(names);
    return names;
}

QStringList KeyboardLayouts()
{
    const QString folder = KeyboardsFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QStringList names;
    for (const QFileInfo& entry : Entries(folder)) {
        const QString name = entry.fileName();
        if (!entry.isDir() && name.endsWith(kLayoutEnding, Qt::CaseInsensitive))
            names.append(name.left(name.size() - kLayoutEnding.size()));
    }
    SortNames(names);
    return names;
}

bool HasMapping(const QString& padName)
{
    const QString fsuae = Folder();
    if (fsuae.isEmpty())
        return true;
    const QString controllers = fsuae + QStringLiteral("/Controllers");
    if (!QFileInfo(controllers).isDir())
        return false;
    const QString key = MappingKey(padName);
    if (key.isEmpty())
        return true;
    for (const QFileInfo& entry : Entries(controllers)) {
        const QString name = entry.fileName().toLower();
        if (!entry.isDir() && name.endsWith(kMappingEnding) && name.contains(key))
            return true;
    }
    return false;
}

} // namespace FSUAE
