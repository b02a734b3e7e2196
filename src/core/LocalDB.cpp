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

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace LocalDB {

namespace {

QMutex stateLock;
QString dataFolder;
QString dataFolderNote;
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
constexpr int kMostSetAside = 100;
// The data folder's files that the program writes whole, as name patterns.
const QStringList kWrittenWhole = {
    QStringLiteral("pelloquin-settings.ini"),
    QStringLiteral("favorites.txt"),
    QStringLiteral("pref-*.txt"),
    QStringLiteral(".instance-window"),
    QStringLiteral("startup-times.txt"),
    QStringLiteral("padmap-log.txt"),
    QStringLiteral("pelloquin.sqlite"),
    QStringLiteral("custom-settings.txt"),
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

// Why the folder cannot be the data folder; empty when it can. It is made when missing; a link at its
// name is followed only as `Platform::OwnDataFolderProblem` follows one with `throughOwnLink`.
QString UnfitDataFolder(const QString& folder, bool throughOwnLink)
{
    if (const QString problem = Platform::OwnDataFolderProblem(folder, throughOwnLink); !problem.isEmpty())
        return problem;
    return CanWriteIn(folder) ? QString()
                              : QDir::toNativeSeparators(folder) + QStringLiteral(" cannot be written");
}

QString SettleDataFolder(QString& note)
{
    QStringList tried;
    QString refusal;
    const QString base = PortableBase();
    if (!base.isEmpty()) {
        const QString portable = base + QLatin1Char('/') + kPortableName;
        // A program folder where none may be made is an installation's usual one: only a folder that
        // stands there and is refused is worth a word.
        const QFileInfo standing(portable);
        const bool stood = standing.exists() || standing.isSymLink();
        const QString unfit = UnfitDataFolder(portable, false);
        if (unfit.isEmpty())
            return portable;
        if (stood)
            refusal = unfit;
        tried << QDir::toNativeSeparators(portable);
    }
    const QString appData = Platform::AppDataFolder();
    if (!appData.isEmpty()) {
        const QString fallback = appData + QLatin1Char('/') + kFallbackName;
        // A folder of the person's kept elsewhere (another disk, a dotfile manager) by a link of theirs.
        if (QDir().mkpath(appData) && UnfitDataFolder(fallback, true).isEmpty()) {
            if (!refusal.isEmpty())
                note = QStringLiteral("Pelloquin keeps its files in %1, because %2.")
                           .arg(QDir::toNativeSeparators(fallback), refusal);
            return fallback;
        }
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

bool Fail(QString* failure, const QString& message)
{
    if (failure)
        *failure = message;
    return false;
}

// Whether the opening of the file succeeded; when not, why, in `failure`: "<name> is not a regular
// file", or `couldNot` and its name.
bool Told(Platform::FileOpening opening, const QFile& file, const QString& couldNot, QString* failure)
{
    switch (opening) {
    case Platform::FileOpening::Opened:
        return true;
    case Platform::FileOpening::NotRegular:
        return Fail(failure, NotRegular(file.fileName()));
    case Platform::FileOpening::Failed:
        break;
    }
    return Fail(failure, couldNot + QFileInfo(file.fileName()).fileName());
}

// "1 MB", "256 MB", "4 KB".
QString SizeText(qint64 bytes)
{
    constexpr qint64 kKB = 1024;
    constexpr qint64 kMB = kKB * 1024;
    if (bytes >= kMB && bytes % kMB == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMB);
    if (bytes >= kKB && bytes % kKB == 0)
        return QStringLiteral("%1 KB").arg(bytes / kKB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString TooLarge(const QString& file, qint64 most)
{
    return QFileInfo(file).fileName() + QStringLiteral(" was not read: it is larger than ") + SizeText(most);
}

// Why a file that would pass the limit it is read with is not written.
QString TooLargeToWrite(qint64 most)
{
    return QStringLiteral("it would be larger than ") + SizeText(most)
        + QStringLiteral(", too large to be read again");
}

enum class Pumped { Whole, TooLarge, Failed };

// Hands the content of the file opened as `in` to `take` in pieces, refusing a file larger than `most` before
// the first piece and stopping past it for a file that grows while it is read.
Pumped Pump(QFile& in, const QString& file, qint64 most, const std::function<void(QByteArrayView)>& take)
{
    constexpr qint64 kPiece = 1024 * 1024;
    if (in.size() > most)
        return Pumped::TooLarge;
    QByteArray piece(qsizetype(std::min(kPiece, most + 1)), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 read = in.read(piece.data(), std::min<qint64>(piece.size(), most + 1 - total));
        if (read < 0)
            return Pumped::Failed;
        if (read == 0)
            break;
        total += read;
        if (total > most)
            return Pumped::TooLarge;
        take(QByteArrayView(piece.constData(), read));
    }
    return in.error() != QFileDevice::NoError || Faulty(readFault, file) ? Pumped::Failed : Pumped::Whole;
}

// Moves the name itself, in one step and over what stands at the new name: nothing is opened or followed.
std::error_code RenameName(const QString& from, const QString& to)
{
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
        std::filesystem::path(QFile::encodeName(to).toStdString()), failure);
    return failure;
}

// Which file a whole-file write replaces: the one a link at the name leads to (a file of the person's,
// which may be kept elsewhere), or the name itself (a file of the program's own).
enum class Target { LinkEnd, Itself };

// Whether the name itself, not followed, is one the program's own file may be put in the place of: a
// link, a regular file or nothing.
bool OwnReplaceable(const QString& file, QString* failure)
{
    const QFileInfo there(file);
    return there.isSymLink() || Replaceable(file, failure);
}

// Replaces the file with what `fill` writes (false, with a reason when it has one of its own, when it
// could not write it all), in one step; see `WriteAll` and `WriteOwnFile`.
bool Replace(const QString& file, Target which, const std::function<bool(QIODevice&, QString&)>& fill,
    QString* failure)
{
    const QString target = which == Target::LinkEnd ? LinkEnd(file) : file;
    const auto replaceable = [which](const QString& name, QString* why) {
        return which == Target::LinkEnd ? Replaceable(name, why) : OwnReplaceable(name, why);
    };
    // No part file is made beside a device either.
    if (!replaceable(target, failure))
        return false;
    const QString part = target + kPartMark + RandomLetters();
    QSaveFile out(part);
    const auto fail = [&](const QString& reason) {
        out.cancelWriting();
        QFile::remove(part);
        return Fail(failure, reason);
    };
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (Faulty(writeFault, file))
        return fail(QStringLiteral("the write failed half-way"));
    // The commit renames whatever reached the disk and does not see a failed flush of the buffer,
    // so a full disk would replace the file with a cut one: flush first and check. A write cut short
    // carries no reason of its own.
    QString reason;
    if (!fill(out, reason) || !out.flush() || out.error() != QFileDevice::NoError)
        return fail(
            reason.isEmpty() ? QStringLiteral("it could not be written whole; is the disk full?") : reason);
    if (!out.commit())
        return fail(out.errorString());
    // Looked at again just before the rename, for a name that changed while the data was written.
    QString notRegular;
    if (!replaceable(target, &notRegular))
        return fail(notRegular);
    // A new file is the person's alone; one that stood there keeps the rights it had.
    const QFileInfo old(target);
    QFile::setPermissions(
        part, old.exists() && !old.isSymLink() ? old.permissions() : QFile::ReadOwner | QFile::WriteOwner);
    const std::error_code moveFailure = RenameName(part, target);
    return !moveFailure || fail(QString::fromLocal8Bit(moveFailure.message().c_str()));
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
    QString note;
    const QString settled = SettleDataFolder(note);
    hold.relock();
    if (dataFolder.isEmpty()) {
        dataFolder = settled;
        dataFolderNote = note;
    }
    return dataFolder;
}

QString DataFolderNote()
{
    QMutexLocker hold(&stateLock);
    return dataFolderNote;
}

QString TempFolder()
{
    const QString launch = DataFolder() + QStringLiteral("/Launch");
    if (QDir().mkpath(launch))
        return launch;
    // Never the shared temporary folder: the updater unpacks under a fixed name, which another user
    // could have put there first.
    return Platform::PrivateTempFolder();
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
    return Told(Platform::OpenRegularFile(in), in, QStringLiteral("Could not read "), failure);
}

namespace {

// `ReadFile` of a file opened by `open`.
bool ReadOpened(
    const QString& file, QByteArray& content, qint64 most, QString* failure, bool (*open)(QFile&, QString*))
{
    content.clear();
    QFile in(file);
    if (!open(in, failure))
        return false;
    if (in.size() <= most)
        content.reserve(qsizetype(in.size()));
    switch (Pump(in, file, most, [&](QByteArrayView piece) { content += piece; })) {
    case Pumped::Whole:
        return true;
    case Pumped::TooLarge:
        content.clear();
        return Fail(failure, TooLarge(file, most));
    case Pumped::Failed:
        break;
    }
    content.truncate(content.size() / 2);
    return Fail(failure, QStringLiteral("Could not read ") + QFileInfo(file).fileName());
}

bool OpenOwnToRead(QFile& in, QString* failure)
{
    return Told(Platform::OpenOwnFile(in), in, QStringLiteral("Could not read "), failure);
}

} // namespace

bool ReadFile(const QString& file, QByteArray& content, qint64 most, QString* failure)
{
    return ReadOpened(file, content, most, failure, &OpenToRead);
}

bool ReadOwnFile(const QString& file, QByteArray& content, qint64 most, QString* failure)
{
    return ReadOpened(file, content, most, failure, &OpenOwnToRead);
}

bool ReadSmallFile(const QString& file, QByteArray& content, QString* failure)
{
    if (ReadFile(file, content, kSmallFileMost, failure))
        return true;
    content.clear();
    return false;
}

QByteArray ReadAll(const QString& file, qint64 most)
{
    QByteArray content;
    if (!ReadFile(file, content, most))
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
    return Replace(
        file, Target::LinkEnd, [&](QIODevice& out, QString&) { return out.write(data) == data.size(); },
        failure);
}

QString SetAside(const QString& file)
{
    for (int n = 1; n <= kMostSetAside; ++n) {
        const QString aside
            = file + QStringLiteral(".unreadable") + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        const QFileInfo there(aside);
        if (there.exists() || there.isSymLink())
            continue;
        // The name itself moves, whatever it is: nothing is opened or followed.
        return RenameName(file, aside) ? QString() : aside;
    }
    return {};
}

bool MakeRoomForOwnFile(const QString& file, qint64 most, QString* failure)
{
    const QFileInfo there(file);
    if (there.isSymLink()) {
        // Removes the link itself; what it names is not the program's to touch.
        if (QFile::remove(file) || !QFileInfo(file).isSymLink())
            return true;
        return Fail(failure, NotRegular(file) + QStringLiteral(" and could not be removed"));
    }
    if (!there.exists() || (there.isFile() && there.size() <= most))
        return true;
    if (!SetAside(file).isEmpty())
        return true;
    return Fail(failure,
        there.isFile() ? TooLarge(file, most) + QStringLiteral(" and could not be set aside")
                       : NotRegular(file) + QStringLiteral(" and could not be set aside"));
}

bool OpenOwnToWrite(QFile& out, QIODevice::OpenMode mode, qint64 most, QString* failure)
{
    return MakeRoomForOwnFile(out.fileName(), most, failure)
        && Told(Platform::OpenOwnFile(out, mode), out, QStringLiteral("Could not write "), failure);
}

bool AppendToOwnFile(const QString& file, const QByteArray& bytes, QString* failure)
{
    QFile out(file);
    // Unbuffered: what did not reach the file must not be written later, when the file is closed.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    if (!Told(Platform::OpenOwnFile(out, mode), out, QStringLiteral("Could not write "), failure))
        return false;
    const qint64 before = out.size();
    if (out.write(bytes) == bytes.size())
        return true;
    out.resize(before);
    return Fail(failure, QStringLiteral("Could not write ") + QFileInfo(file).fileName());
}

bool WriteOwnFile(const QString& file, const QByteArray& data, qint64 most, QString* failure)
{
    if (data.size() > most)
        return Fail(failure, TooLargeToWrite(most));
    return MakeRoomForOwnFile(file, most, failure)
        && Replace(
            file, Target::Itself, [&](QIODevice& out, QString&) { return out.write(data) == data.size(); },
            failure);
}

bool WriteSmallFile(const QString& file, const QByteArray& data, QString* failure)
{
    if (data.size() <= kSmallFileMost)
        return WriteAll(file, data, failure);
    return Fail(failure, TooLargeToWrite(kSmallFileMost));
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

bool CopyFile(const QString& source, const QString& destination, qint64 most, QString* failure)
{
    QFile in(source);
    if (!OpenToRead(in, failure))
        return false;
    if (in.size() > most)
        return Fail(failure, TooLarge(source, most));
    const auto copy = [&](QIODevice& out, QString& reason) {
        bool written = true;
        const Pumped pumped = Pump(in, source, most, [&](QByteArrayView piece) {
            written = written && out.write(piece.data(), piece.size()) == piece.size();
        });
        if (pumped == Pumped::TooLarge)
            reason = TooLarge(source, most);
        else if (pumped == Pumped::Failed)
            reason = QStringLiteral("Could not read ") + QFileInfo(source).fileName();
        return pumped == Pumped::Whole && written;
    };
    return Replace(destination, Target::LinkEnd, copy, failure);
}

QString FileMD5(const QString& file, qint64 most, QString* failure)
{
    if (file.isEmpty())
        return {};
    QFile in(file);
    if (!OpenToRead(in, failure))
        return {};
    QCryptographicHash md5(QCryptographicHash::Md5);
    switch (Pump(in, file, most, [&](QByteArrayView piece) { md5.addData(piece); })) {
    case Pumped::Whole:
        return QString::fromLatin1(md5.result().toHex());
    case Pumped::TooLarge:
        Fail(failure, TooLarge(file, most));
        break;
    case Pumped::Failed:
        Fail(failure, QStringLiteral("Could not read ") + QFileInfo(file).fileName());
        break;
    }
    return {};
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
    return Told(Platform::OpenRegularFile(out, mode), out, QStringLiteral("Could not write "), failure);
}

QString SideFileProblem(const QString& file)
{
    // SQLite keeps them beside the file a link to the database leads to.
    const QString database = LinkEnd(file);
    for (const char* ending : {"-journal", "-wal", "-shm"}) {
        const QString side = database + QLatin1String(ending);
        const QFileInfo there(side);
        if (there.isSymLink() || (there.exists() && !there.isFile()))
            return NotRegular(side);
    }
    return {};
}

std::unique_ptr<SQLite::Database> OpenDatabase(const QString& file, int flags)
{
    Platform::GuardDatabaseFiles();
    if (!Replaceable(file))
        throw SQLite::Exception(NotRegular(file).toStdString());
    if (const QString problem = SideFileProblem(file); !problem.isEmpty())
        throw SQLite::Exception(problem.toStdString());
    return std::make_unique<SQLite::Database>(QFile::encodeName(file).toStdString(), flags);
}

std::unique_ptr<SQLite::Database> Open(QString* failure, QString* notCopied)
{
    const QString local = LocalFile();
    // A refused side file keeps the catalogue from opening but says nothing against the catalogue
    // itself: the starter is not copied over it.
    if (const QString problem = SideFileProblem(local); !problem.isEmpty()) {
        Fail(failure, problem);
        return nullptr;
    }
    const QString starter = FindStarter();
    if (!starter.isEmpty()) {
        const bool replace = !QFileInfo::exists(local) || !IsValidDatabase(local)
            || QString::compare(BuiltAt(starter), BuiltAt(local), Qt::CaseInsensitive) > 0;
        QString why;
        if (replace && !CopyFile(starter, local, kCatalogueMost, &why))
            Fail(notCopied, QStringLiteral("The starter game list could not be copied: ") + why);
    }
    if (!QFileInfo::exists(local))
        return nullptr;
    try {
        return OpenDatabase(local, SQLite::OPEN_READONLY);
    } catch (const std::exception& refused) {
        Fail(failure, QString::fromUtf8(refused.what()));
        return nullptr;
    }
}

void UseProgramFolderForTest(const QString& folder)
{
    QMutexLocker hold(&stateLock);
    programFolderOverride = folder;
    programFolderOverridden = true;
    dataFolder.clear();
    dataFolderNote.clear();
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
