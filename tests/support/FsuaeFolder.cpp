/*
 * Lays out an FS-UAE folder inside a test's own folder and points the environment at it, so that
 * code under test finds this home and these programs. The constructor saves the variables before
 * changing them, and the destructor ends the fake programs before it puts the variables back. The
 * setters steer the fake programs through environment variables, which a program gets when it
 * starts, so they must be called before the start. The environment belongs to the whole process,
 * so two of these alive at once must end in the reverse order of their making.
 */
#include "support/FsuaeFolder.h"

#include "fsuae/Folders.h"
#include "platform/platform.h"
#include "support/TestProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct Program {
    // The folder below System that holds the program.
    const char* folder;
    // The name that Platform::ProgramFileName() turns into the file's name.
    const char* baseName;
};

// FS-UAE's programs; the placeholders are empty files until a test puts a real program in place.
const Program kPrograms[] = {
    {"FS-UAE-Launcher", "fs-uae-launcher"},
    {"FS-UAE", "fs-uae-device-helper"},
};

// The variables the fake programs read: where they record their starts, how long the core stays and
// how it ends, and how long the device helper stays after its list.
const char* const kLogVariable = "FAKE_FSUAE_LOG";
const char* const kCoreVariable = "FAKE_FSUAE_CORE_MS";
const char* const kCoreExitVariable = "FAKE_FSUAE_CORE_EXIT";
const char* const kCoreErrorsVariable = "FAKE_FSUAE_CORE_ERRORS";
const char* const kHelperVariable = "FAKE_FSUAE_HELPER_MS";
const char* const kServerChildVariable = "FAKE_FSUAE_SERVER_CHILD";

// Mode 0750: the owner may also write, the group may read and run, others nothing.
const QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup;

} // namespace

FsuaeFolder::FsuaeFolder()
    : oldHome(qgetenv("HOME"))
    , oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
    , hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    QDir().mkpath(File(QStringLiteral("home")));
    qputenv("HOME", QFile::encodeName(File(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(File(QStringLiteral("home/.config"))));
    for (const QString& folder : Folders())
        QDir().mkpath(Fsuae(folder));
    for (const Program& program : kPrograms)
        PlaceProgram(QString::fromUtf8(program.folder), QString::fromUtf8(program.baseName), QByteArray());
    QDir().mkpath(PlatformFolder(QStringLiteral("FS-UAE")) + QStringLiteral("/chat-fonts"));
    // This has to come before the setters below, or the values they write would be kept as the old
    // ones.
    for (const char* name : {kLogVariable, kCoreVariable, kCoreExitVariable, kCoreErrorsVariable,
             kHelperVariable, kServerChildVariable})
        Keep(name);
    qputenv(kLogVariable, QFile::encodeName(FakeLog()));
    SetCoreLifetime(0);
    SetCoreEnd(0, {});
    qunsetenv(kHelperVariable);
    SetServerAsChild(false);
    UseSystemFolders({});
}

void FsuaeFolder::UseSystemFolders(const QStringList& folders) const
{
    FSUAE::UseSystemFoldersForTest(folders);
}

// Removes the whole FS-UAE folder, including programs placed earlier, so that only the emulator in
// the system folder is left. Programs a test still wants there must be placed after this call.
void FsuaeFolder::UseDistributionSetUp(const QByteArray& emulator) const
{
    QDir(Fsuae()).removeRecursively();
    PlaceSystemEmulator(emulator);
}

// Only the launcher goes; the rest of the FS-UAE folder stays. The system's emulator is a shell
// script that ends at once with success.
void FsuaeFolder::UseSystemEmulatorWithoutLauncher() const
{
    QFile::remove(LauncherPath());
    PlaceSystemEmulator("#!/bin/sh\n");
}

void FsuaeFolder::PlaceSystemEmulator(const QByteArray& emulator) const
{
    QDir().mkpath(SystemBin());
    QFile out(SystemBin() + QStringLiteral("/fs-uae"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(emulator);
    // Closed before anything can start it, as Linux refuses to run a program that is still open
    // for writing.
    out.close();
    out.setPermissions(kExecutable);
    UseSystemFolders({SystemBin()});
}

FsuaeFolder::~FsuaeFolder()
{
    // A fake program still running would write its records into the removed folder, making it anew.
    TestProcesses::EndWithVariable(kLogVariable, QFile::encodeName(FakeLog()));
    // A variable that was not set before is removed again rather than left empty.
    for (const Variable& variable : kept) {
        if (variable.set)
            qputenv(variable.name.constData(), variable.value);
        else
            qunsetenv(variable.name.constData());
    }
    qputenv("HOME", oldHome);
    if (hadConfigHome)
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

// Paths inside the FS-UAE folder; the missing parents, such as Data, are made with them.
QStringList FsuaeFolder::Folders()
{
    return {
        QStringLiteral("System"),
        QStringLiteral("Data/Devs/Keyboards"),
        QStringLiteral("Data/Shaders"),
        QStringLiteral("Themes"),
        QStringLiteral("Controllers"),
        QStringLiteral("Save States"),
        QStringLiteral("Hard Drives"),
        QStringLiteral("Floppies"),
        QStringLiteral("CD-ROMs"),
    };
}

// The platform's own levels come below the program's folder, so "FS-UAE" gives System/FS-UAE
// followed by those levels.
QString FsuaeFolder::PlatformFolder(const QString& programFolder) const
{
    QStringList levels{QStringLiteral("System"), programFolder};
    levels += Platform::ProgramPlatformLevels();
    return Fsuae(levels.join(QLatin1Char('/')));
}

QString FsuaeFolder::ProgramPath(const QString& programFolder, const QString& baseName) const
{
    return PlatformFolder(programFolder) + QLatin1Char('/') + Platform::ProgramFileName(baseName);
}

QString FsuaeFolder::LauncherPath() const
{
    return ProgramPath(QStringLiteral("FS-UAE-Launcher"), QStringLiteral("fs-uae-launcher"));
}

QString FsuaeFolder::DeviceHelperPath() const
{
    return ProgramPath(QStringLiteral("FS-UAE"), QStringLiteral("fs-uae-device-helper"));
}

// Replaces any program already in place and makes the folders on the way; empty content gives a
// placeholder that exists but does nothing useful.
void FsuaeFolder::PlaceProgram(
    const QString& programFolder, const QString& baseName, const QByteArray& content) const
{
    const QString path = ProgramPath(programFolder, baseName);
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(content);
    out.close();
    out.setPermissions(kExecutable);
}

void FsuaeFolder::WriteFsuae(const QString& relative, const QByteArray& content) const
{
    Write(QStringLiteral("FS-UAE/") + relative, content);
}

void FsuaeFolder::MakeDesktop() const
{
    QDir().mkpath(Desktop());
}

// Must be called before the variable is changed, and once for each name.
void FsuaeFolder::Keep(const char* name)
{
    kept.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
}

QString FsuaeFolder::CorePath() const
{
    return ProgramPath(QStringLiteral("FS-UAE"), QStringLiteral("fs-uae"));
}

// Puts the built fake programs in place of the placeholders. The core has no placeholder, so there
// is no core in the FS-UAE folder until this is called or a test places one.
void FsuaeFolder::InstallFakePrograms(const QString& builtFolder) const
{
    const QString programs[][2] = {
        {QStringLiteral("fs-uae-launcher"), LauncherPath()},
        {QStringLiteral("fs-uae"), CorePath()},
        {QStringLiteral("fs-uae-device-helper"), DeviceHelperPath()},
    };
    for (const auto& [name, place] : programs) {
        QDir().mkpath(QFileInfo(place).path());
        // QFile::copy() does not overwrite, so the placeholder has to go first.
        QFile::remove(place);
        QFile::copy(builtFolder + QLatin1Char('/') + Platform::ProgramFileName(name), place);
        QFile::setPermissions(place, kExecutable);
    }
}

// A negative time removes the variable, leaving the fake core without a set lifetime, which
// differs from 0.
void FsuaeFolder::SetCoreLifetime(int ms) const
{
    if (ms < 0)
        qunsetenv(kCoreVariable);
    else
        qputenv(kCoreVariable, QByteArray::number(ms));
}

void FsuaeFolder::SetCoreEnd(int exitCode, const QByteArray& errorOutput) const
{
    qputenv(kCoreExitVariable, QByteArray::number(exitCode));
    qputenv(kCoreErrorsVariable, errorOutput);
}

void FsuaeFolder::SetHelperStay(int ms) const
{
    qputenv(kHelperVariable, QByteArray::number(ms));
}

void FsuaeFolder::SetServerAsChild(bool child) const
{
    if (child)
        qputenv(kServerChildVariable, "1");
    else
        qunsetenv(kServerChildVariable);
}

void FsuaeFolder::WriteDeviceList(const QByteArray& listing) const
{
    // The list lies beside the device helper. Write() takes a path relative to the test's folder,
    // so the full path is turned into one.
    Write(QDir(Path()).relativeFilePath(
              PlatformFolder(QStringLiteral("FS-UAE")) + QStringLiteral("/fake-devices.txt")),
        listing);
}
