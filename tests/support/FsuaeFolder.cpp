#include "support/FsuaeFolder.h"

#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct Program {
    const char* folder;
    const char* baseName;
};

// FS-UAE's programs; the placeholders are empty files until a test puts a real program in place.
const Program kPrograms[] = {
    {"FS-UAE-Launcher", "fs-uae-launcher"},
    {"FS-UAE", "fs-uae-device-helper"},
};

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
}

FsuaeFolder::~FsuaeFolder()
{
    qputenv("HOME", oldHome);
    if (hadConfigHome)
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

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
