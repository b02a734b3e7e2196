/*
 * Works out which FS-UAE folder applies and builds on it the paths of programs, keyboards and save
 * states. Programs in that folder go through a check that other users cannot replace them before
 * their path is given out; the installed emulator is the fallback when no launcher passes. Game
 * settings and custom settings are placed separately, beside this program or in the user data
 * folder. Failures come back as empty strings, so callers test for those, and two functions put
 * the reasons into words.
 */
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
    // An empty folder must stay empty: joined with "System" it would become "/System", a path at
    // the root of the disk.
    return folder.isEmpty() ? QString() : Child(folder, relative);
}

// The program of that name in the FS-UAE folder for this computer, when it exists; none else.
QString ProgramThere(const QString& programFolder, const QString& baseName)
{
    // The levels run from the program's folder through those of the platform to the file name, the
    // order in which SystemFile goes down.
    QStringList levels{programFolder};
    levels += Platform::ProgramPlatformLevels();
    levels += Platform::ProgramFileName(baseName);
    return SystemFile(levels);
}

bool OthersCanReplace(const QString& program)
{
    // The platform call answers with text; any text at all counts as replaceable.
    return !Platform::OthersCanReplace(program, Folder()).isEmpty();
}

// Only a program no other user can replace is run from the FS-UAE folder.
QString Program(const QString& programFolder, const QString& baseName)
{
    const QString program = ProgramThere(programFolder, baseName);
    return program.isEmpty() || OthersCanReplace(program) ? QString() : program;
}

// The folder the setting `fsuae_folder` names, when it is one.
QString ChosenFolder()
{
    const QString chosen = Prefs::Read(QStringLiteral("fsuae_folder"), QString());
    const QFileInfo folder(QDir::fromNativeSeparators(chosen));
    // A setting that names something missing, or a plain file, counts as no choice, and Folder
    // goes on to its next candidate. Links in the path are resolved.
    return chosen.isEmpty() || !folder.isDir() ? QString() : folder.canonicalFilePath();
}

// A folder named so beside the program, when it stands there (a link included); none else.
QString Beside(const QString& name)
{
    const QString home = AppHome();
    if (home.isEmpty())
        return {};
    const QFileInfo there(Child(home, name));
    // A link whose target is missing does not count as existing, so links are asked for
    // separately; the path returned is that of the link itself.
    return there.exists() || there.isSymLink() ? there.absoluteFilePath() : QString();
}

// Why the folder cannot hold game settings; it is made when missing, the person's alone.
QString GameSettingsProblem(const QString& folder)
{
    // This check can create the folder, so asking about a place also prepares it.
    if (const QString problem = Platform::OwnDataFolderProblem(folder, true); !problem.isEmpty())
        return problem;
    return QFileInfo(folder).isWritable()
        ? QString()
        : QDir::toNativeSeparators(folder) + QStringLiteral(" cannot be written");
}

QString SystemProgram(const QString& baseName)
{
    return Platform::SystemProgram(Platform::ProgramFileName(baseName));
}

} // namespace

QString Folder()
{
    // The person's choice comes first and is not put through the ownership check that the folder
    // beside the program must pass.
    if (const QString chosen = ChosenFolder(); !chosen.isEmpty())
        return chosen;
    // Its programs are run and its files read into configurations: taken only when no other user can
    // change what it holds.
    const QString beside = Beside(kDefaultFolderName);
    if (!beside.isEmpty() && QFileInfo(beside).isDir() && Platform::OwnSharedFolderProblem(beside).isEmpty())
        return beside;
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
    // The text is built without checking that the programs are missing, so it fits only after
    // Emulator has returned none. A folder can be known here and still hold no usable launcher.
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
    // Each level is added after the path so far was found, so a missing folder ends the walk
    // early. The last item is tested after the loop, and with no levels the result is `System`
    // itself.
    for (const QString& level : levels) {
        if (!QFileInfo::exists(item))
            return {};
        item = Child(item, level);
    }
    return QFileInfo::exists(item) ? item : QString();
}

QString Launcher()
{
    // The launcher runs FS-UAE's own program from the same folder: that one is judged too.
    const QString core = ProgramThere(QStringLiteral("FS-UAE"), QStringLiteral("fs-uae"));
    // A missing core does not rule the launcher out; one that others can replace does.
    if (!core.isEmpty() && OthersCanReplace(core))
        return {};
    return Program(QStringLiteral("FS-UAE-Launcher"), QStringLiteral("fs-uae-launcher"));
}

QString DeviceHelper()
{
    const QString own = Program(QStringLiteral("FS-UAE"), QStringLiteral("fs-uae-device-helper"));
    // The system's helper is not mixed with a launcher from the FS-UAE folder: if that launcher is
    // usable but its own helper is not, the result is none.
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
    // The launcher is looked up once here and its path kept; SystemEmulator would search for it a
    // second time.
    const QString launcher = Launcher();
    return launcher.isEmpty() ? InstalledEmulator() : launcher;
}

void UseSystemFoldersForTest(const std::optional<QStringList>& folders)
{
    Platform::UseSystemFoldersForTest(folders);
}

QString GameSettingsFolder(QString* tried)
{
    QString last;
    const QString home = AppHome();
    if (!home.isEmpty()) {
        // `last` is set before each check, so after a failure it names the place tried most
        // recently. It is empty if neither place could be worked out.
        last = Child(home, kGameSettingsName);
        if (GameSettingsProblem(last).isEmpty())
            return last;
    }
    try {
        last = Child(LocalDB::DataFolder(), kGameSettingsName);
        if (GameSettingsProblem(last).isEmpty())
            return last;
    } catch (const std::exception&) {
        // No data folder either: the place beside the program was the last one tried.
    }
    // `tried` is written on failure alone; after a success it keeps what the caller had in it.
    if (tried)
        *tried = QDir::toNativeSeparators(last);
    return {};
}

QStringList BesideFolderNotes()
{
    QStringList notes;
    const QString fsuae = Beside(kDefaultFolderName);
    // With a chosen folder in force, the one beside the program was not passed over but not
    // wanted, so there is nothing to explain.
    if (!fsuae.isEmpty() && ChosenFolder().isEmpty()) {
        if (const QString problem = Platform::OwnSharedFolderProblem(fsuae); !problem.isEmpty()) {
            const QString used = Folder();
            notes << (used.isEmpty()
                    ? QStringLiteral("Pelloquin uses no FS-UAE folder, because %1.").arg(problem)
                    : QStringLiteral("Pelloquin uses the FS-UAE folder %1, because %2.")
                          .arg(QDir::toNativeSeparators(used), problem));
        }
    }
    // This look must come before GameSettingsFolder, which can create the folder: a note is due
    // for one that already stood there.
    const QString settings = Beside(kGameSettingsName);
    if (!settings.isEmpty()) {
        const QString used = GameSettingsFolder();
        // Both conditions are needed: the note says where the settings go instead, and with no
        // usable folder there is no such place to name.
        if (const QString problem = GameSettingsProblem(settings); !problem.isEmpty() && !used.isEmpty())
            notes << QStringLiteral("Pelloquin keeps the game settings in %1, because %2.")
                         .arg(QDir::toNativeSeparators(used), problem);
    }
    return notes;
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
    // An exception from DataFolder passes on to the caller here, unlike in GameSettingsFolder,
    // which catches it.
    return Child(LocalDB::DataFolder(), QStringLiteral("custom-settings.txt"));
}

bool PlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The backslash is refused on every system, also where a file name may contain one.
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

QString ChildOf(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !PlainName(name))
        return {};
    // Cleaning both sides lets a trailing slash pass: "/a/b/" with "x" gives "/a/b/x", whose
    // parent "/a/b" equals the cleaned folder. Links are not resolved, so this compares the paths
    // as text.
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
