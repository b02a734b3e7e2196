#include "core/LocalDB.h"

#include "platform/platform.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>

#include <filesystem>
#include <stdexcept>

namespace LocalDB {

namespace {

QMutex stateLock;
QString dataFolder;
QString programFolderOverride;
bool programFolderOverridden = false;
std::function<bool(const QString&)> writeFault;
std::function<bool(const QString&)> readFault;

bool Faulty(const std::function<bool(const QString&)>& which, const QString& file)
{
    std::function<bool(const QString&)> fault;
    {
        QMutexLocker hold(&stateLock);
        fault = which;
    }
    return fault && fault(file);
}

const QString kPortableName = QStringLiteral("UserData");
const QString kFallbackName = QStringLiteral("Pelloquin Meridian");
const QString kStarterName = QStringLiteral("pelloquin-starter.sqlite");
constexpr int kFoldersAbove = 6;
// The data folder's files that the program writes whole, as name patterns.
const QStringList kWrittenWhole = {
    QStringLiteral("pelloquin-settings.ini"),
    QStringLiteral("favorites.txt"),
    QStringLiteral("pref-*.txt"),
    QStringLiteral(".instance-window"),
    QStringLiteral("startup-times.txt"),
    QStringLiteral("update-log.txt"),
    QStringLiteral("padmap-log.txt"),
    QStringLiteral("pelloquin.sqlite"),
    QStringLiteral("custom-settings.txt"),
    QStringLiteral("end-notes.txt"),
};

// A whole-file write goes to "<file>.pelloquin-part-<six letters>" first and renames it over the file:
// the mark tells the program's own temporaries from the person's files ("favorites.txt.backup").
// Where the system cannot make nameless files, that file gets a temporary "<it>.<six letters>" too.
const QLatin1String kPartMark(".pelloquin-part-");

QString RandomLetters()
{
    QString letters;
    for (int i = 0; i < 6; ++i)
        letters += QLatin1Char(char('a' + QRandomGenerator::global()->bounded(26)));
    return letters;
}

// Where a link leads, so that a write replaces the file it names and not the link itself.
QString LinkEnd(const QString& file)
{
    QFileInfo item(file);
    for (int depth = 0; depth < 32 && item.isSymLink(); ++depth)
        item.setFile(item.symLinkTarget());
    return item.isSymLink() ? file : item.filePath();
}

bool CanWriteIn(const QString& folder)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return false;
    // The probe is always a new file: whatever else stands at its name (a FIFO, a link) is neither
    // opened nor removed, and the probe then takes a name of its own.
    QString name = folder + QStringLiteral("/.write-test");
    const QFileInfo there(name);
    if (there.isFile() && !there.isSymLink())
        QFile::remove(name);
    else if (there.exists() || there.isSymLink())
        name += QLatin1Char('-') + RandomLetters();
    QFile probe(name);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    return probe.remove();
}

QString SettleDataFolder()
{
    QStringList tried;
    const QString base = PortableBase();
    if (!base.isEmpty()) {
        const QString portable = base + QLatin1Char('/') + kPortableName;
        if (CanWriteIn(portable))
            return portable;
        tried << QDir::toNativeSeparators(portable);
    }
    const QString appData = Platform::AppDataFolder();
    if (!appData.isEmpty()) {
        const QString fallback = appData + QLatin1Char('/') + kFallbackName;
        if (QDir().mkpath(fallback))
            return fallback;
        tried << QDir::toNativeSeparators(fallback);
    }
    const QString where = tried.isEmpty()
        ? QStringLiteral("the system names no folder for it")
        : QStringLiteral("it cannot write in ") + tried.join(QStringLiteral(" or "));
    throw std::runtime_error(("there is no folder to keep its files in: " + where).toStdString());
}

QString ResourcesFolder(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/pelloquin"));
}

QString StarterIn(const QString& folder)
{
    const QFileInfo data(folder + QStringLiteral("/Data"));
    if (!data.isDir())
        return {};
    const QFileInfo starter(data.filePath() + QLatin1Char('/') + kStarterName);
    return starter.isFile() ? starter.absoluteFilePath() : QString();
}

template <typename Query>
auto WithDatabase(
    const QString& file, Query query, decltype(query(std::declval<SQLite::Database&>())) onFailure)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return onFailure;
    try {
        return query(*OpenDatabase(file, SQLite::OPEN_READONLY));
    } catch (const std::exception&) {
        return onFailure;
    }
}

QString NotRegular(const QString& file)
{
    return QFileInfo(file).fileName() + QStringLiteral(" is not a regular file");
}

} // namespace

QString PortableBase()
{
    {
        QMutexLocker hold(&stateLock);
        if (programFolderOverridden)
            return programFolderOverride;
    }
    return Platform::ProgramFolder();
}

QString DataFolder()
{
    QMutexLocker hold(&stateLock);
    if (!dataFolder.isEmpty())
        return dataFolder;
    hold.unlock();
    const QString settled = SettleDataFolder();
    hold.relock();
    if (dataFolder.isEmpty())
        dataFolder = settled;
    return dataFolder;
}

QString TempFolder()
{
    const QString launch = DataFolder() + QStringLiteral("/Launch");
    if (QDir().mkpath(launch))
        return launch;
    return Platform::SystemTempFolder();
}

QString LocalFile()
{
    return DataFolder() + QStringLiteral("/pelloquin.sqlite");
}

QString FindStarter()
{
    const QString program = PortableBase();
    if (program.isEmpty())
        return {};
    const QString resources = StarterIn(ResourcesFolder(program));
    if (!resources.isEmpty())
        return resources;
    QDir folder(program);
    for (int level = 0; level <= kFoldersAbove; ++level) {
        const QString found = StarterIn(folder.absolutePath());
        if (!found.isEmpty())
            return found;
        if (!folder.cdUp())
            break;
    }
    return {};
}

bool OpenToRead(QFile& in, QString* failure)
{
    const auto fail = [&](const QString& message) {
        if (failure)
            *failure = message;
        return false;
    };
    switch (Platform::OpenRegularFile(in)) {
    case Platform::FileOpening::Opened:
        return true;
    case Platform::FileOpening::NotRegular:
        return fail(NotRegular(in.fileName()));
    case Platform::FileOpening::Failed:
        break;
    }
    return fail(QStringLiteral("Could not read ") + QFileInfo(in.fileName()).fileName());
}

bool ReadFile(const QString& file, QByteArray& content, QString* failure)
{
    content.clear();
    QFile in(file);
    if (!OpenToRead(in, failure))
        return false;
    content = in.readAll();
    if (Faulty(readFault, file) || in.error() != QFileDevice::NoError) {
        content.truncate(content.size() / 2);
        if (failure)
            *failure = QStringLiteral("Could not read ") + QFileInfo(file).fileName();
        return false;
    }
    return true;
}

bool ReadSmallFile(const QString& file, QByteArray& content, QString* failure)
{
    content.clear();
    const QString name = QFileInfo(file).fileName();
    const auto fail = [&](const QString& message) {
        content.clear();
        if (failure)
            *failure = message;
        return false;
    };
    const QString tooLarge = name + QStringLiteral(" was not read: it is larger than 1 MB");
    QFile in(file);
    if (!OpenToRead(in, failure))
        return false;
    if (in.size() > kSmallFileMost)
        return fail(tooLarge);
    // The read stops past the limit too, for a file that grew since its size was asked.
    content = in.read(kSmallFileMost + 1);
    if (content.size() > kSmallFileMost)
        return fail(tooLarge);
    if (in.error() != QFileDevice::NoError || Faulty(readFault, file))
        return fail(QStringLiteral("Could not read ") + name);
    return true;
}

QByteArray ReadAll(const QString& file)
{
    QByteArray content;
    if (!ReadFile(file, content))
        return {};
    return content;
}

bool Replaceable(const QString& file, QString* failure)
{
    const QFileInfo there(file);
    if (!there.exists() || there.isFile())
        return true;
    if (failure)
        *failure = QStringLiteral("it is not a regular file");
    return false;
}

bool WriteAll(const QString& file, const QByteArray& data, QString* failure)
{
    const QString target = LinkEnd(file);
    // No part file is made beside a device either.
    if (!Replaceable(target, failure))
        return false;
    const QString part = target + kPartMark + RandomLetters();
    QSaveFile out(part);
    const auto fail = [&](const QString& reason) {
        out.cancelWriting();
        QFile::remove(part);
        if (failure)
            *failure = reason;
        return false;
    };
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (Faulty(writeFault, file)) {
        out.write(data.left(data.size() / 2));
        return fail(QStringLiteral("the write failed half-way"));
    }
    // The commit renames whatever reached the disk and does not see a failed flush of the buffer,
    // so a full disk would replace the file with a cut one: flush first and check. A write cut short
    // carries no reason of its own.
    if (out.write(data) != data.size() || !out.flush() || out.error() != QFileDevice::NoError)
        return fail(QStringLiteral("it could not be written whole; is the disk full?"));
    if (!out.commit())
        return fail(out.errorString());
    // Looked at again just before the rename, for a name that changed while the data was written.
    QString notRegular;
    if (!Replaceable(target, &notRegular))
        return fail(notRegular);
    const QFileInfo old(target);
    if (old.exists())
        QFile::setPermissions(part, old.permissions());
    std::error_code moveFailure;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()),
        std::filesystem::path(QFile::encodeName(target).toStdString()), moveFailure);
    return !moveFailure || fail(QString::fromLocal8Bit(moveFailure.message().c_str()));
}

bool WriteSmallFile(const QString& file, const QByteArray& data, QString* failure)
{
    if (data.size() <= kSmallFileMost)
        return WriteAll(file, data, failure);
    if (failure)
        *failure = QStringLiteral("it would be larger than 1 MB, too large to be read again");
    return false;
}

void RemoveStaleWrites(const QString& folder, const QStringList& names)
{
    if (folder.isEmpty())
        return;
    QStringList filters;
    for (const QString& name : names)
        filters << name + kPartMark + QLatin1Char('*');
    QDir place(folder);
    for (const QString& name :
        place.entryList(filters, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive))
        place.remove(name);
}

void RemoveStaleWrites()
{
    RemoveStaleWrites(DataFolder(), kWrittenWhole);
}

bool CopyFile(const QString& source, const QString& destination)
{
    QByteArray content;
    if (!ReadFile(source, content))
        return false;
    return WriteAll(destination, content);
}

QString FileMD5(const QString& file)
{
    if (file.isEmpty())
        return {};
    QByteArray content;
    if (!ReadFile(file, content))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
}

bool IsValidDatabase(const QString& file)
{
    return WithDatabase(
        file,
        [](SQLite::Database& db) {
            SQLite::Statement count(db, "SELECT COUNT(*) AS n FROM configs");
            return count.executeStep() && count.getColumn(0).getInt64() > 0;
        },
        false);
}

QString BuiltAt(const QString& file)
{
    return WithDatabase(
        file,
        [](SQLite::Database& db) {
            SQLite::Statement built(db, "SELECT info_value FROM local_info WHERE info_key = 'built_at_utc'");
            if (!built.executeStep())
                return QString();
            return QString::fromStdString(built.getColumn(0).getString());
        },
        QString());
}

bool OpenToWrite(QFile& out, QIODevice::OpenMode mode, QString* failure)
{
    switch (Platform::OpenRegularFile(out, mode)) {
    case Platform::FileOpening::Opened:
        return true;
    case Platform::FileOpening::NotRegular:
        if (failure)
            *failure = NotRegular(out.fileName());
        return false;
    case Platform::FileOpening::Failed:
        break;
    }
    if (failure)
        *failure = QStringLiteral("Could not write ") + QFileInfo(out.fileName()).fileName();
    return false;
}

std::unique_ptr<SQLite::Database> OpenDatabase(const QString& file, int flags)
{
    Platform::GuardDatabaseFiles();
    for (const QString& name : {file, file + QStringLiteral("-journal"), file + QStringLiteral("-wal"),
             file + QStringLiteral("-shm")}) {
        if (!Replaceable(name))
            throw SQLite::Exception(NotRegular(name).toStdString());
    }
    return std::make_unique<SQLite::Database>(QFile::encodeName(file).toStdString(), flags);
}

std::unique_ptr<SQLite::Database> Open()
{
    const QString local = LocalFile();
    const QString starter = FindStarter();
    if (!starter.isEmpty()) {
        const bool replace = !QFileInfo::exists(local) || !IsValidDatabase(local)
            || QString::compare(BuiltAt(starter), BuiltAt(local), Qt::CaseInsensitive) > 0;
        if (replace)
            CopyFile(starter, local);
    }
    if (!QFileInfo::exists(local))
        return nullptr;
    try {
        return OpenDatabase(local, SQLite::OPEN_READONLY);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void UseProgramFolderForTest(const QString& folder)
{
    QMutexLocker hold(&stateLock);
    programFolderOverride = folder;
    programFolderOverridden = true;
    dataFolder.clear();
}

void SetWriteFaultForTest(std::function<bool(const QString&)> fault)
{
    QMutexLocker hold(&stateLock);
    writeFault = std::move(fault);
}

void SetReadFaultForTest(std::function<bool(const QString&)> fault)
{
    QMutexLocker hold(&stateLock);
    readFault = std::move(fault);
}

} // namespace LocalDB
