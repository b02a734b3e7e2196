#include "support/ProgramFolder.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ProgramFolder::ProgramFolder()
    : oldDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(AppData()));
    LocalDB::UseProgramFolderForTest(dir.path());
    LocalDB::SetWriteFaultForTest({});
    LocalDB::SetReadFaultForTest({});
    Prefs::ResetForTest();
    // FS-UAE installed on this computer takes part only where a test names the folders it lies in.
    Platform::UseSystemFoldersForTest(QStringList());
}

ProgramFolder::~ProgramFolder()
{
    LocalDB::SetWriteFaultForTest({});
    LocalDB::SetReadFaultForTest({});
    Prefs::ResetForTest();
    LocalDB::UseProgramFolderForTest(QString());
    Platform::UseSystemFoldersForTest(std::nullopt);
    qputenv("XDG_DATA_HOME", oldDataHome);
}

void ProgramFolder::Write(const QString& relative, const QByteArray& content) const
{
    const QString path = File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(content);
}

QByteArray ProgramFolder::Read(const QString& relative) const
{
    QFile in(File(relative));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
