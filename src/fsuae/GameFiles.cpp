#include "fsuae/GameFiles.h"

#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"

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

bool ClimbsUp(const QStringList& parts)
{
    return parts.contains(QStringLiteral(".."));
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
        if (value.isEmpty() || NotOnDisk(value) || IsAbsolute(value))
            continue;
        const QString relative = value.toString().replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (ClimbsUp(parts))
            continue;
        const QString file
            = folder + QLatin1Char('/') + sub + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        if (!file.contains(QChar(0)) && QFileInfo::exists(file))
            continue;
        const QString entry = sub + QLatin1Char('/') + relative;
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
