/*
 * Lists names from the FS-UAE folder and answers whether a pad has a mapping file. The listings
 * share one path: read a folder's entries, keep those of the right kind, cut the ending, sort.
 * HasMapping instead turns the pad's name into a file name with MappingName and compares it with
 * the entries in lower case. A missing folder gives an empty list, not an error.
 */
#include "fsuae/DataListings.h"

#include "fsuae/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace FSUAE {

namespace {

const QLatin1String kLayoutEnding(".ini");
const QLatin1String kMappingEnding(".conf");

QFileInfoList Entries(const QString& folder)
{
    // Hidden and system entries are included, so callers must test each entry's kind themselves.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void SortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for letter case are ordered by their exact text; without that their
        // order in the list would be left open.
        return folded != 0 ? folded < 0 : a < b;
    });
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
        // With an empty ending sub-folders are taken and the cut below removes nothing; with
        // ".shader" a file "crt.shader" becomes "crt", while a folder of that name is passed over.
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

QString MappingName(const QString& padName)
{
    // The number that tells equal pads apart goes too, so "Pad #2" looks for the same mapping as
    // "Pad".
    const qsizetype hash = padName.indexOf(QLatin1Char('#'));
    const QString lower = (hash >= 0 ? padName.left(hash) : padName).toLower();
    QString name;
    name.reserve(lower.size() + 1);
    // Set by a dropped character and spent by the next kept one: "Pad (USB) 2" gives "pad_usb_2",
    // "(A" gives "_a" and "Pad!" gives "pad".
    bool pending = false;
    for (QChar c : lower) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            if (pending)
                name.append(QLatin1Char('_'));
            pending = false;
            name.append(c);
        } else {
            pending = true;
        }
    }
    return name;
}

bool HasMapping(const QString& padName)
{
    const QString fsuae = Folder();
    // With no folder to look in, the pad counts as mapped; a missing `Controllers` folder below
    // counts as no mapping.
    if (fsuae.isEmpty())
        return true;
    const QString controllers = fsuae + QStringLiteral("/Controllers");
    if (!QFileInfo(controllers).isDir())
        return false;
    const QString name = MappingName(padName);
    // A name without any of a-z or 0-9 comes out empty, which leaves no file name to search for.
    if (name.isEmpty())
        return true;
    // The four numbers are matched but not compared with the pad's real counts. The system's name
    // is lowered because the file names are lowered before the match.
    const QRegularExpression counted(QStringLiteral("^%1_\\d+_\\d+_\\d+_\\d+_%2\\.conf$")
                                         .arg(QRegularExpression::escape(name), OSName().toLower()));
    for (const QFileInfo& entry : Entries(controllers)) {
        const QString file = entry.fileName().toLower();
        if (!entry.isDir() && (file == name + kMappingEnding || counted.match(file).hasMatch()))
            return true;
    }
    return false;
}

} // namespace FSUAE
