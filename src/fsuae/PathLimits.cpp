#include "fsuae/PathLimits.h"

#include "core/LocalDB.h"
#include "fsuae/EmulatorReading.h"
#include "fsuae/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace FSUAE {

namespace {

constexpr qsizetype kFloppy = 255;
constexpr qsizetype kFolderPath = 999;
constexpr qint64 kMostConfigBytes = 16 * 1024 * 1024;

// The two paths joined as FS-UAE joins them: one separator between them.
QString Joined(const QString& folder, const QString& name)
{
    QString left = folder;
    while (left.size() > 1 && left.endsWith(QLatin1Char('/')))
        left.chop(1);
    QString right = name;
    while (right.startsWith(QLatin1Char('/')))
        right.remove(0, 1);
    if (right.isEmpty())
        return left;
    return left.endsWith(QLatin1Char('/')) ? left + right : left + QLatin1Char('/') + right;
}

class Paths {
public:
    Paths(const QString& text, const QString& configFile, const QString& base)
        : configFolder(QFileInfo(configFile).absolutePath())
    {
        const QString system = SystemEmulator();
        programFolder = system.isEmpty() ? QString() : QFileInfo(system).absolutePath();
        for (const EmulatorSetting& setting : ReadAsEmulator(text).settings) {
            if (!setting.value.isEmpty())
                values.append({setting.key, setting.value});
        }
        const QStringList bases = Values(QStringLiteral("base_dir"));
        baseFolder = bases.isEmpty() ? base : Expanded(bases.last());
        stateFolder = StateFolder(QFileInfo(configFile).fileName());
    }

    // Every value the text gives the key, in any section.
    QStringList Values(const QString& key) const
    {
        QStringList found;
        for (const auto& [name, value] : values) {
            if (name == key)
                found.append(value);
        }
        return found;
    }

    // The keys the text sets that match the pattern.
    QStringList KeysLike(const QRegularExpression& pattern) const
    {
        QStringList keys;
        for (const auto& [name, value] : values) {
            if (pattern.match(name).hasMatch() && !keys.contains(name))
                keys.append(name);
        }
        return keys;
    }

    // A value with FS-UAE's variable at its start replaced by the folder it stands for.
    QString Expanded(const QString& path) const
    {
        const QString home = QDir::homePath();
        const std::pair<QLatin1String, QString> variables[] = {
            {QLatin1String("~"), home},
            {QLatin1String("$home"), home},
            {QLatin1String("$app"), programFolder},
            {QLatin1String("$exe"), programFolder},
            {QLatin1String("$fsuae"), baseFolder},
            {QLatin1String("$base"), baseFolder},
            {QLatin1String("$documents"),
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)},
            {QLatin1String("$config"), configFolder},
        };
        for (const auto& [variable, folder] : variables) {
            if (!path.startsWith(variable, Qt::CaseInsensitive))
                continue;
            const qsizetype at = variable.size();
            if (at == path.size())
                return folder;
            if (path[at] == QLatin1Char('/') || path[at] == QLatin1Char('\\'))
                return Joined(folder, path.mid(at + 1));
        }
        return path;
    }

    // The name as FS-UAE finds it: an absolute one as it stands, a relative one in the configuration's
    // folder, then in the media folder; as written when neither holds it.
    QString Resolved(const QString& value, const QString& mediaFolder) const
    {
        const QString name = Expanded(value);
        if (name.isEmpty() || QDir::isAbsolutePath(name))
            return name;
        for (const QString& folder : {configFolder, mediaFolder}) {
            const QString candidate = Joined(folder, name);
            if (!folder.isEmpty() && QFileInfo::exists(candidate))
                return candidate;
        }
        return name;
    }

    // A folder of FS-UAE's: the first key set, else the name below the base folder.
    QString Folder(const QStringList& keys, const QString& name) const
    {
        for (const QString& key : keys) {
            const QStringList set = Values(key);
            if (!set.isEmpty())
                return Resolved(set.last(), {});
        }
        return Joined(baseFolder, name);
    }

    QString State() const { return stateFolder; }

private:
    // Where FS-UAE keeps the saved states of the file's game: `state_dir`, else a folder named by
    // `state_dir_name` or the file's name without its extension in the saved-states folder.
    QString StateFolder(const QString& fileName) const
    {
        const QStringList set = Values(QStringLiteral("state_dir"));
        if (!set.isEmpty())
            return Resolved(set.last(), {});
        const QStringList names = Values(QStringLiteral("state_dir_name"));
        QString name = names.isEmpty() ? fileName : names.last();
        if (names.isEmpty() && name.contains(QLatin1Char('.')))
            name.truncate(name.lastIndexOf(QLatin1Char('.')));
        if (name.isEmpty())
            name = QStringLiteral("Default");
        const QString folder
            = Joined(Folder({QStringLiteral("save_states_dir")}, QStringLiteral("Save States")), name);
        return folder.isEmpty() ? baseFolder : folder;
    }

    QList<std::pair<QString, QString>> values;
    QString configFolder;
    QString programFolder;
    QString baseFolder;
    QString stateFolder;
};

// Where FS-UAE keeps the changes to a floppy image: the image's name, cut at the path's last ".", in
// the state folder.
QString SaveFileOf(const QString& image, const QString& stateFolder)
{
    QString name = image;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        name.truncate(dot);
        const qsizetype slash
            = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
        name = name.mid(slash + 1);
    }
    return stateFolder + QLatin1Char('/') + name + QStringLiteral(".sdf");
}

class Checks {
public:
    void Check(const QString& what, const QString& path, qsizetype limit)
    {
        const qsizetype bytes = path.toUtf8().size();
        if (bytes > limit)
            found.append({what, path, limit, bytes - limit});
    }
    QList<LongPath> found;
};

void CheckFloppies(const Paths& paths, Checks& checks)
{
    const QString floppies = paths.Folder({QStringLiteral("floppies_dir")}, QStringLiteral("Floppies"));
    const auto floppy = [&](const QString& what, const QString& value) {
        const QString path
            = value.startsWith(QLatin1String("dat://")) ? value : paths.Resolved(value, floppies);
        checks.Check(what, path, kFloppy);
        checks.Check(
            QStringLiteral("the save file of ") + what, SaveFileOf(path, paths.State()), kFolderPath);
    };
    for (int drive = 0; drive < 4; ++drive) {
        for (const QString& value : paths.Values(QStringLiteral("floppy_drive_%1").arg(drive)))
            floppy(QStringLiteral("floppy drive DF%1").arg(drive), value);
    }
    static const QRegularExpression images(QStringLiteral("^floppy_image_(\\d+)$"));
    for (const QString& key : paths.KeysLike(images)) {
        for (const QString& value : paths.Values(key))
            floppy(QStringLiteral("floppy image %1 of the swap list").arg(key.mid(13)), value);
    }
}

QString LastOr(const QStringList& values, const QString& fallback)
{
    return values.isEmpty() ? fallback : values.last();
}

// The name a hard drive folder is mounted under: its `_label`, else the folder's name before a "(".
QString MountName(const Paths& paths, int drive, const QString& path)
{
    const QStringList labels = paths.Values(QStringLiteral("hard_drive_%1_label").arg(drive));
    if (!labels.isEmpty())
        return labels.last();
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    if (bracket > 0) {
        name.truncate(bracket);
        while (name.size() > 1 && name.endsWith(QLatin1Char(' ')))
            name.chop(1);
    }
    return name;
}

// A hard drive file that starts as a disk with its own partition table: FS-UAE then gives no geometry.
bool RigidDisk(const Paths& paths, int drive, const QString& path)
{
    const QStringList types = paths.Values(QStringLiteral("hard_drive_%1_type").arg(drive));
    if (!types.isEmpty())
        return types.last().compare(QLatin1String("rdb"), Qt::CaseInsensitive) == 0;
    QFile file(path);
    if (!LocalDB::OpenToRead(file))
        return false;
    const QByteArray start = file.read(4);
    return start == "RDSK" || start == "rdsk";
}

// UAE's name for the drive's controller: a number after "ide" and "scsi".
QString ControllerOf(const Paths& paths, int drive)
{
    const QString controller
        = LastOr(paths.Values(QStringLiteral("hard_drive_%1_controller").arg(drive)), QStringLiteral("uae"));
    if (controller.compare(QLatin1String("ide"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ide0");
    if (controller.compare(QLatin1String("scsi"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("scsi0");
    if (controller.compare(QLatin1String("scsi_cpuboard"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("scsi0_cpuboard");
    return controller;
}

// FS-UAE prints a hard drive's whole description, the path in it, into one buffer: the path may take
// what the rest leaves.
void CheckHardDrives(const Paths& paths, Checks& checks)
{
    const QString hardDrives
        = paths.Folder({QStringLiteral("hard_drives_dir")}, QStringLiteral("Hard Drives"));
    for (int drive = 0; drive < 10; ++drive) {
        const QString device = QStringLiteral("rw,DH%1:").arg(drive);
        const QString priority = QString::number(
            LastOr(paths.Values(QStringLiteral("hard_drive_%1_priority").arg(drive)), {}).trimmed().toInt());
        for (const QString& value : paths.Values(QStringLiteral("hard_drive_%1").arg(drive))) {
            const QString path = paths.Resolved(value, hardDrives);
            QString rest;
            if (QFileInfo(path).isDir() || path.endsWith(QLatin1String(".zip"))) {
                rest = device + MountName(paths, drive, path) + QStringLiteral(":,") + priority;
            } else {
                const QStringList systems
                    = paths.Values(QStringLiteral("hard_drive_%1_file_system").arg(drive));
                const QString fileSystem
                    = systems.isEmpty() ? QString() : paths.Resolved(systems.last(), hardDrives);
                rest = device + QLatin1Char(',')
                    + (RigidDisk(paths, drive, path) ? QStringLiteral("0,0,0,512,")
                                                     : QStringLiteral("32,1,2,512,"))
                    + priority + QLatin1Char(',') + fileSystem + QLatin1Char(',')
                    + ControllerOf(paths, drive);
            }
            checks.Check(
                QStringLiteral("hard drive DH%1").arg(drive), path, kFolderPath - rest.toUtf8().size());
        }
    }
}

void CheckDrives(const Paths& paths, Checks& checks)
{
    CheckHardDrives(paths, checks);
    const QString cdroms = paths.Folder({QStringLiteral("cdroms_dir")}, QStringLiteral("CD-ROMs"));
    // FS-UAE hands UAE the image's path with ",image" or ",delay:image" after it, in one buffer.
    const QString delay = LastOr(paths.Values(QStringLiteral("cdrom_drive_0_delay")), {});
    const bool delayed
        = delay == QLatin1String("1") || delay.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const qsizetype cdrom = kFolderPath - (delayed ? 12 : 6);
    for (const QString& value : paths.Values(QStringLiteral("cdrom_drive_0")))
        checks.Check(QStringLiteral("the CD-ROM drive"), paths.Resolved(value, cdroms), cdrom);
    // FS-UAE's menu puts the list's images into that drive.
    static const QRegularExpression images(QStringLiteral("^cdrom_image_(\\d+)$"));
    for (const QString& key : paths.KeysLike(images)) {
        for (const QString& value : paths.Values(key))
            checks.Check(QStringLiteral("CD image %1 of the swap list").arg(key.mid(12)),
                paths.Resolved(value, cdroms), cdrom);
    }
    const QString kickstarts = paths.Folder(
        {QStringLiteral("kickstarts_dir"), QStringLiteral("roms_dir")}, QStringLiteral("Kickstarts"));
    // UAE passes over a longer path, and looks for "rom.key" beside the file in a buffer of that size.
    for (const QString& value : paths.Values(QStringLiteral("kickstart_file"))) {
        const QString path = paths.Resolved(value, kickstarts);
        const qsizetype name
            = path.toUtf8().size() - path.left(path.lastIndexOf(QLatin1Char('/'))).toUtf8().size();
        checks.Check(QStringLiteral("the Kickstart"), path,
            std::min(kFolderPath, kFolderPath - qsizetype(sizeof("/rom.key") - 1) + name));
    }
    checks.Check(QStringLiteral("the saved-state file"), paths.State() + QStringLiteral("/Saved State.uss"),
        kFolderPath);
}

} // namespace

QList<LongPath> PathsTooLong(const QString& text, const QString& configFile, const QString& base)
{
    const Paths paths(text, configFile, base);
    Checks checks;
    CheckFloppies(paths, checks);
    CheckDrives(paths, checks);
    return checks.found;
}

QString PathsTooLongMessage(const QList<LongPath>& paths)
{
    QStringList sentences;
    for (const LongPath& path : paths) {
        sentences.append(
            QStringLiteral("The path of %1 is %2 %3 too long for FS-UAE, which takes at most %4: %5.")
                .arg(path.what)
                .arg(path.over)
                .arg(path.over == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"))
                .arg(path.limit)
                .arg(QDir::toNativeSeparators(path.path)));
    }
    return sentences.join(QLatin1Char(' '));
}

QString ConfigPathsTooLong(const QString& configFile)
{
    QByteArray content;
    if (configFile.isEmpty() || !LocalDB::ReadFile(configFile, content, kMostConfigBytes))
        return {};
    return PathsTooLongMessage(PathsTooLong(QString::fromUtf8(content), configFile, Folder()));
}

} // namespace FSUAE
