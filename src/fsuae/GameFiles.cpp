#include "fsuae/GameFiles.h"

#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"

#include <QDir>
#include <QFileInfo>

namespace FSUAE {

namespace {

bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The sub folder of the FS-UAE folder that holds the images of this key; none for other keys.
QString ImageFolder(QStringView key)
{
    if (Rules::EqualsAny(key, {QLatin1String("hard_drive_0"), QLatin1String("hard_drive_1")}))
        return QStringLiteral("Hard Drives");
    if (key.compare(QLatin1String("cdrom_drive_0"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CD-ROMs");
    for (QLatin1String prefix : {QLatin1String("floppy_drive_"), QLatin1String("floppy_image_")}) {
        if (key.startsWith(prefix, Qt::CaseInsensitive) && AllDigits(key.mid(prefix.size())))
            return QStringLiteral("Floppies");
    }
    return {};
}

// A path from the root, a drive letter or a network share.
bool IsAbsolute(QStringView name)
{
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || (name.size() > 1 && name[1] == QLatin1Char(':'));
}

// Whether the image is on this computer: an absolute name as this system reads it (a drive letter
// or a network share names no file here), a relative one below the key's sub folder, each part a
// step, ".." one up. A name no file can have is not there.
bool Present(const QString& folder, const QString& sub, const QString& value)
{
    if (value.contains(QChar(0)))
        return false;
    if (IsAbsolute(value))
        return QDir::isAbsolutePath(value) && QFileInfo::exists(value);
    QString file = folder + QLatin1Char('/') + sub;
    const QString relative = QString(value).replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        file += QLatin1Char('/') + part;
    return QFileInfo::exists(file);
}

// The entry of a missing image: an absolute name as written, a relative one after its sub folder.
QString Entry(const QString& sub, const QString& value)
{
    if (IsAbsolute(value))
        return value;
    return sub + QLatin1Char('/') + QString(value).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Web addresses and names built from a variable are FS-UAE's to resolve.
bool NotOnDisk(QStringView value)
{
    for (QLatin1String start : {QLatin1String("http"), QLatin1String("ftp"), QLatin1String("www")}) {
        if (value.startsWith(start, Qt::CaseInsensitive))
            return true;
    }
    return value.startsWith(QLatin1Char('$'));
}

} // namespace

QStringList MissingFiles(const QString& text)
{
    QStringList missing;
    const QString folder = Folder();
    if (folder.isEmpty())
        return missing;
    for (const QString& raw : Rules::SplitLines(text)) {
        const QStringView line = QStringView(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString sub = ImageFolder(line.left(equals).trimmed());
        if (sub.isEmpty())
            continue;
        QStringView value = line.mid(equals + 1);
        const qsizetype remark = value.indexOf(QLatin1Char('#'));
        value = (remark < 0 ? value : value.left(remark)).trimmed();
        if (value.isEmpty() || NotOnDisk(value) || Present(folder, sub, value.toString()))
            continue;
        const QString entry = Entry(sub, value.toString());
        if (!missing.contains(entry, Qt::CaseInsensitive))
            missing.append(entry);
    }
    return missing;
}

QStringList ScoreEntries(const QString& text)
{
    QStringList entries;
    for (const QString& raw : Rules::SplitLines(text)) {
        QStringView line = QStringView(raw).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            line = line.mid(1).trimmed();
        QStringView key;
        QStringView value;
        if (!Rules::SplitSetting(line, key, value))
            continue;
        if (!Rules::EqualsAny(key, {QLatin1String("savescorefile"), QLatin1String("savescorefolder")}))
            continue;
        QString entry = value.toString().replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (entry.startsWith(QLatin1Char('/')))
            entry.remove(0, 1);
        // A drive letter would name a place outside the game's folder.
        const bool drive = entry.size() > 1 && entry[1] == QLatin1Char(':');
        if (entry.isEmpty() || entry.contains(QLatin1String("..")) || drive)
            continue;
        entries.append(entry);
    }
    return entries;
}

} // namespace FSUAE
