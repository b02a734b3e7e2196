#include "fsuae/Folders.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace FSUAE {

namespace {

const QString kDefaultFolderName = QStringLiteral("FS-UAE");
const QString kGameSettingsName = QStringLiteral("Game-Settings");

QString Child(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

QString InFolder(const QString& relative)
{
    const QString folder = Folder();
    return folder.isEmpty() ? QString() : Child(folder, relative);
}

QString Program(const QString& programFolder, const QString& baseName)
{
    QStringList levels{programFolder};
    levels += Platform::ProgramPlatformLevels();
    levels += Platform::ProgramFileName(baseName);
    return SystemFile(levels);
}

QString SystemProgram(const QString& baseName)
{
    return Platform::SystemProgram(Platform::ProgramFileName(baseName));
}

} // namespace

QString Folder()
{
    const QString chosen = Prefs::Read(QStringLiteral("fsuae_folder"), QString());
    if (!chosen.isEmpty()) {
        const QFileInfo folder(QDir::fromNativeSeparators(chosen));
        if (folder.isDir())
            return folder.canonicalFilePath();
    }
    const QString home = AppHome();
    const QFileInfo beside(Child(home, kDefaultFolderName));
    if (!home.isEmpty() && beside.isDir())
        return beside.absoluteFilePath();
    // What this program saves for FS-UAE is then what that FS-UAE reads.
    return InstalledEmulator().isEmpty() ? QString() : Platform::EmulatorHomeFolder();
}

QString AppHome()
{
    return LocalDB::PortableBase();
}

QString Home()
{
    return AppHome();
}

QString DefaultFolderPath()
{
    const QString home = AppHome();
    if (home.isEmpty())
        return kDefaultFolderName;
    return QDir::toNativeSeparators(Child(home, kDefaultFolderName));
}

QString MissingMessage()
{
    const QString folder = Folder();
    const QString install = QStringLiteral(", and no ") + Platform::ProgramFileName(QStringLiteral("fs-uae"))
        + QStringLiteral(
            " program is on the search path. Install FS-UAE (your distribution's fs-uae package), or ");
    if (folder.isEmpty())
        return QStringLiteral("FS-UAE was not found in ") + DefaultFolderPath() + install
            + QStringLiteral("choose your FS-UAE folder on the Options tab.");
    return QStringLiteral("The FS-UAE program is missing in ")
        + QDir::toNativeSeparators(Child(folder, QStringLiteral("System"))) + install
        + QStringLiteral("choose another FS-UAE folder on the Options tab.");
}

QString SystemFile(const QStringList& levels)
{
    QString item = InFolder(QStringLiteral("System"));
    if (item.isEmpty())
        return {};
    for (const QString& level : levels) {
        if (!QFileInfo::exists(item))
            return {};
        item = Child(item, level);
    }
    return QFileInfo::exists(item) ? item : QString();
}

QString Launcher()
{
    return Program(QStringLiteral("FS-UAE-Launcher"), QStringLiteral("fs-uae-launcher"));
}

QString DeviceHelper()
{
    const QString own = Program(QStringLiteral("FS-UAE"), QStringLiteral("fs-uae-device-helper"));
    if (!own.isEmpty() || !Launcher().isEmpty())
        return own;
    return SystemProgram(QStringLiteral("fs-uae-device-helper"));
}

QString SystemEmulator()
{
    if (!Launcher().isEmpty())
        return {};
    return InstalledEmulator();
}

QString InstalledEmulator()
{
    return SystemProgram(QStringLiteral("fs-uae"));
}

QString Emulator()
{
    const QString launcher = Launcher();
    return launcher.isEmpty() ? InstalledEmulator() : launcher;
}

void UseSystemFoldersForTest(const std::optional<QStringList>& folders)
{
    Platform::UseSystemFoldersForTest(folders);
}

namespace {

// Makes the folder when it is missing; true when it is a folder that can be written.
bool WritableFolder(const QString& folder)
{
    const QFileInfo made(folder);
    return QDir().mkpath(folder) && made.isDir() && made.isWritable();
}

} // namespace

QString GameSettingsFolder(QString* tried)
{
    QString last;
    const QString home = AppHome();
    if (!home.isEmpty()) {
        last = Child(home, kGameSettingsName);
        if (WritableFolder(last))
            return last;
    }
    try {
        last = Child(LocalDB::DataFolder(), kGameSettingsName);
        if (WritableFolder(last))
            return last;
    } catch (const std::exception&) {
        // No data folder either: the place beside the program was the last one tried.
    }
    if (tried)
        *tried = QDir::toNativeSeparators(last);
    return {};
}

QString KeyboardsFolder()
{
    return InFolder(QStringLiteral("Data/Devs/Keyboards"));
}

QString SaveStatesFolder()
{
    return InFolder(QStringLiteral("Save States"));
}

QString CustomFile()
{
    return Child(LocalDB::DataFolder(), QStringLiteral("custom-settings.txt"));
}

bool PlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

QString ChildOf(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !PlainName(name))
        return {};
    const QString child = QDir::cleanPath(folder + QLatin1Char('/') + name);
    return QFileInfo(child).path() == QDir::cleanPath(folder) ? child : QString();
}

void DeleteTree(const QString& path)
{
    Platform::RemoveTree(path);
}

QString OSName()
{
    return Platform::OSName();
}

} // namespace FSUAE
