#include "fsuae/StateMedia.h"

#include "fsuae/ConfigText.h"
#include "fsuae/Folders.h"
#include "fsuae/StateMachine.h"
#include "fsuae/StateMemory.h"

#include <QDir>
#include <QFileInfo>

namespace FSUAE {

namespace {

// Every value of the keys that lies inside the media folder and is there, once each in the order of
// the keys. A missing one is left out: FS-UAE looks a missing medium up by its name elsewhere, the
// saved state's own folder among them.
QStringList Inside(const QString& settings, const QStringList& keys, const QString& mediaFolder)
{
    QStringList paths;
    for (const QString& key : keys) {
        for (const QString& value : ConfigValues(settings, key)) {
            const QString path = QDir::cleanPath(value);
            if (path.startsWith(mediaFolder + QLatin1Char('/')) && !paths.contains(path)
                && QFileInfo::exists(path))
                paths.append(path);
        }
    }
    return paths;
}

QStringList Numbered(const QString& pattern, int count)
{
    QStringList keys;
    for (int n = 0; n < count; ++n)
        keys.append(pattern.arg(n));
    return keys;
}

} // namespace

StateMedia StateMediaOf(const QString& settings, const QString& fsuaeFolder)
{
    StateMedia media;
    media.memory = StateMemoryOf(settings);
    media.machine = StateMachineOf(settings);
    if (fsuaeFolder.isEmpty())
        return media;
    const QString root = QDir::cleanPath(fsuaeFolder);
    const QString floppies = root + QStringLiteral("/Floppies");
    const QString cdroms = root + QStringLiteral("/CD-ROMs");
    const QString drives = root + QStringLiteral("/Hard Drives");
    const QString kickstarts = root + QStringLiteral("/Kickstarts");
    media.floppies = Inside(settings,
        Numbered(QStringLiteral("floppy_drive_%1"), 4) + Numbered(QStringLiteral("floppy_image_%1"), 20),
        floppies);
    media.cdroms = Inside(settings,
        QStringList{QStringLiteral("cdrom_drive_0")} + Numbered(QStringLiteral("cdrom_image_%1"), 20),
        cdroms);
    media.kickstarts = Inside(
        settings, {QStringLiteral("kickstart_file"), QStringLiteral("kickstart_ext_file")}, kickstarts);
    for (int n = 0; n < 10; ++n) {
        const QString key = QStringLiteral("hard_drive_%1").arg(n);
        for (const QString& path : Inside(settings, {key}, drives)) {
            const QString readOnly = ConfigValues(settings, key + QStringLiteral("_read_only")).value(0);
            media.hardDrives.append({path, readOnly == QLatin1String("1"), QFileInfo(path).isFile()});
        }
        // A drive's file system is a file FS-UAE loads into the Amiga, kept with the drives or the ROMs.
        for (const QString& folder : {drives, kickstarts})
            for (const QString& path : Inside(settings, {key + QStringLiteral("_file_system")}, folder))
                if (!media.fileSystems.contains(path))
                    media.fileSystems.append(path);
    }
    return media;
}

StateMedia StateMediaOf(const QString& settings)
{
    return StateMediaOf(settings, Folder());
}

bool StateFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".uss"), Qt::CaseInsensitive);
}

} // namespace FSUAE
