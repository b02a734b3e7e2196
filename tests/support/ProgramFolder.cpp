#include "support/ProgramFolder.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <optional>

namespace {

// The folders searched for the system's programs before each program folder that stands now, the
// latest last: program folders end in the opposite order of their making.
QList<std::optional<QStringList>> searchedBefore;

} // namespace

ProgramFolder::ProgramFolder()
    : oldDataHome(qgetenv("XDG_DATA_HOME"))
{
    searchedBefore.append(Platform::SystemFoldersForTest());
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
    Platform::UseSystemFoldersForTest(searchedBefore.isEmpty() ? std::nullopt : searchedBefore.takeLast());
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
