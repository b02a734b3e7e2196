/*
 * Replaces the program folder's files with those of an unpacked package in a way that can be
 * undone after an interruption. InstallInto trims the package, plans the moves, checks the
 * targets, stages copies beside them, records the moves in the swap list and only then renames.
 * Swap undoes its own work when a rename fails; if the process dies in between, the list remains
 * and RecoverSwap works from it. Both rely on the list being written after staging and before the
 * first rename, and on the two name suffixes. A standing list blocks a further installation.
 */
#include "update/Install.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"
#include "update/WholeWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace Updater {

namespace {

const QString kNew = QStringLiteral(".new-update");
const QString kOld = QStringLiteral(".old-update");
// Deeper than any package goes.
constexpr int kPackageDepth = 64;

// Shared by the whole process and empty until SetRenameFaultForTest fills it; Rename asks it
// first, so a test can make a chosen step of a swap or of its undoing fail.
std::function<bool(const QString&, const QString&)> renameFault;

// One file of the package and where it goes.
struct Move {
    QString source;
    QString target;
    bool existed = false;
    int state = 0; // 0 untouched, 1 the old file set aside, 2 the new file in place
};

// The standard library's rename replaces an existing target, which QFile::rename refuses to do;
// PutBack needs this when the new file already sits at the target.
bool Rename(const QString& from, const QString& to)
{
    if (renameFault && renameFault(from, to))
        return false;
    std::error_code failed;
    std::filesystem::rename(
        QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), failed);
    return !failed;
}

bool RemoveFile(const QString& path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

QString SourceOf(const QString& tree)
{
    const QDir dir(tree);
    if (dir.exists(QStringLiteral("Pelloquin"))
        && QFileInfo(dir.filePath(QStringLiteral("Pelloquin"))).isDir())
        return dir.filePath(QStringLiteral("Pelloquin"));
    QString last;
    QDirIterator entries(tree, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        if (!entries.fileInfo().isSymLink())
            last = entries.filePath();
    }
    return last;
}

// Removes from the package's tree what the installed tree already has, files and links; folders are
// walked into, never removed.
void DropExisting(const QString& source, const QString& installed)
{
    const QFileInfo from(source);
    if (!from.exists() || !QFileInfo::exists(installed))
        return;
    if (!from.isDir()) {
        FSUAE::DeleteTree(source);
        return;
    }
    const QDir there(installed);
    // What the installed folder lacks stays in the package, a folder present in both is entered,
    // and a file present in both is removed. With a.ini installed and a.ini and b.ini packaged,
    // only b.ini is left to install.
    Platform::RemoveEntriesBelow(source, kPackageDepth, [&there](const QString& path, bool isFolder, qint64) {
        if (!QFileInfo::exists(there.filePath(path)))
            return Platform::EntryChoice::Keep;
        return isFolder ? Platform::EntryChoice::Enter : Platform::EntryChoice::Remove;
    });
}

// The package's files and the folders to make, depth first.
void Plan(const QString& source, const QString& target, QList<Move>& moves, QStringList& folders)
{
    // A folder is listed before its children, the order Stage creates them in and RemoveStaged
    // reverses. Only folders missing now are listed, so undoing cannot remove one that was there
    // before.
    if (!QFileInfo(target).isDir())
        folders << target;
    const QDir dir(source);
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString to = QDir(target).filePath(entry.fileName());
        // exists() follows links and is false for a dangling one; the extra link test makes such a
        // target count as existing, so it is set aside and can be put back.
        if (entry.isDir())
            Plan(entry.filePath(), to, moves, folders);
        else
            moves.append({entry.filePath(), to, QFileInfo(to).exists() || QFileInfo(to).isSymLink()});
    }
}

QString CheckTargets(const QList<Move>& moves)
{
    for (const Move& move : moves) {
        if (!move.existed)
            continue;
        const QFileInfo target(move.target);
        if (target.isDir() && !target.isSymLink())
            return target.fileName() + QStringLiteral(" is a folder here, not a file");
        if (!Platform::OwnedByThisUser(move.target) || !target.isWritable())
            return target.fileName() + QStringLiteral(" belongs to another user or cannot be written");
    }
    return {};
}

bool CopyFlushed(const QString& source, const QString& target, QString& failure)
{
    QFile in(source);
    // Unbuffered, so that nothing still waits in Qt's own buffer when FlushToDisk is given the raw
    // handle below.
    QFile out(target);
    if (!LocalDB::OpenToRead(in, &failure)
        || !LocalDB::OpenToWrite(
            out, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered, &failure))
        return false;
    char block[1 << 16];
    // read gives 0 at the end and -1 on an error, and both end the loop; in.error() afterwards
    // tells a complete copy from a broken one.
    for (qint64 got; (got = in.read(block, sizeof block)) > 0;) {
        if (!WriteWhole(out, block, got)) {
            failure = out.errorString();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError || !Platform::FlushToDisk(out.handle())) {
        failure = QStringLiteral("the data could not be written");
        return false;
    }
    out.setPermissions(in.permissions());
    return true;
}

// Also works on a half-finished stage, since RemoveFile counts a missing file as removed. rmdir
// takes only empty folders, so one that holds anything else stays.
void RemoveStaged(const QList<Move>& moves, const QStringList& folders)
{
    for (const Move& move : moves)
        RemoveFile(move.target + kNew);
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        QDir().rmdir(*folder);
}

QString Stage(const QList<Move>& moves, const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (!QDir().mkpath(folder))
            return QDir::toNativeSeparators(folder) + QStringLiteral(" could not be made");
    }
    for (const Move& move : moves) {
        QString failure;
        // Clears the name that Swap will give the present file, which an earlier update may have
        // left occupied.
        if (!RemoveFile(move.target + kOld))
            failure = QStringLiteral("an older copy could not be removed");
        else if (RemoveFile(move.target + kNew))
            CopyFlushed(move.source, move.target + kNew, failure);
        else
            failure = QStringLiteral("it could not be written");
        if (!failure.isEmpty())
            return QFileInfo(move.target).fileName() + QStringLiteral(" could not be written (") + failure
                + QStringLiteral(")");
    }
    return {};
}

bool WriteSwapList(const QList<Move>& moves)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Move& move : moves)
        list.push_back({{"target", move.target.toStdString()}, {"existed", move.existed}});
    return LocalDB::WriteAll(SwapListFile(), QByteArray::fromStdString(list.dump()));
}

// States 1 and 2 are undone alike for a replaced file: the old one is renamed back, over the new
// one if that is already in place.
bool PutBack(const Move& move)
{
    if (move.state == 0)
        return true;
    if (move.existed)
        return Rename(move.target + kOld, move.target);
    return RemoveFile(move.target);
}

// Swaps each file in; on a failure puts every swapped file back. "" on success.
QString Swap(QList<Move>& moves, const QStringList& folders)
{
    for (Move& move : moves) {
        if (move.existed && Rename(move.target, move.target + kOld))
            move.state = 1;
        // The state test stops before the second rename when setting the old file aside failed;
        // otherwise the new file would overwrite the only copy of the old one. A file that did not
        // exist before also has state 0, but goes on to its rename.
        if ((move.existed && move.state == 0) || !Rename(move.target + kNew, move.target)) {
            const QString cause = QFileInfo(move.target).fileName()
                + QStringLiteral(" could not be replaced (is it open in another program?)");
            bool whole = true;
            // If the second of three files fails at its new-file rename, the third is still at
            // state 0 and is skipped, then the second and first get their old files back. PutBack
            // stands left of && so that it runs even after an earlier one failed.
            for (auto back = moves.rbegin(); back != moves.rend(); ++back)
                whole = PutBack(*back) && whole;
            // The list and the set-aside files are left in place here, so that RecoverSwap can try
            // again.
            if (!whole)
                return QStringLiteral("PARTLY: ") + cause;
            RemoveStaged(moves, folders);
            QFile::remove(SwapListFile());
            return cause;
        }
        move.state = 2;
    }
    return {};
}

// The swap list names files of the program folder only: any other path in it is left alone. The
// folder a target lies in is compared as the system resolves it, links included.
bool InsideFolder(const QString& target, const QString& folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(target))
        return false;
    // With the folder /opt/pq, a target /opt/pq/../x/app cleans to /opt/x/app and is refused, and
    // the slash added to the root keeps /opt/pq2 out. Only the parent is resolved, since the
    // target itself may be missing or a link.
    const QString clean = QDir::cleanPath(target);
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(clean).path()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty() || QFileInfo(clean).fileName().isEmpty())
        return false;
    return parent == root || parent.startsWith(root + QLatin1Char('/'));
}

// An array of entries, each with the target's path as text and, when given, whether it existed as
// true or false: a list of any other shape cannot say what to put back.
bool SwapListShape(const nlohmann::json& list)
{
    if (!list.is_array())
        return false;
    return std::all_of(list.begin(), list.end(), [](const nlohmann::json& entry) {
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string())
            return false;
        return !entry.contains("existed") || entry["existed"].is_boolean();
    });
}

// A list that could not be read is set aside under a name of its own: the ".old-update" files it may
// name are the only copies of the earlier build, and they stay while it stands.
QString SetAsideUnread(const QString& file, const QString& failure)
{
    const QString kept
        = QStringLiteral(" The earlier build's files, named \"<name>.old-update\", are kept in "
                         "Pelloquin's folder while it stands.");
    const QString opening
        = QStringLiteral("An update was cut short, and its list of the files it replaced could not be read (")
        + failure;
    const QString aside = LocalDB::SetAside(file);
    if (aside.isEmpty())
        return opening + QStringLiteral("): it stays as ") + QDir::toNativeSeparators(file) + QLatin1Char('.')
            + kept;
    return opening + QStringLiteral("), so it was set aside as ") + QDir::toNativeSeparators(aside)
        + QLatin1Char('.') + kept;
}

} // namespace

QString SwapListFile()
{
    return LocalDB::DataFolder() + QStringLiteral("/update-swap-list.json");
}

void SetRenameFaultForTest(std::function<bool(const QString& from, const QString& to)> fault)
{
    renameFault = std::move(fault);
}

QString NotSelfUpdating(const QString& folder)
{
    const QFileInfo info(folder);
    // Resolved first, so a link leading into /usr counts as a system installation; the slash in
    // the second test keeps a folder such as /usrdata from matching.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return QStringLiteral("its folder was not found");
    if (canonical == QLatin1String("/usr") || canonical.startsWith(QLatin1String("/usr/")))
        return QStringLiteral("it was installed with the system");
    if (!Platform::OwnedByThisUser(canonical) || !info.isWritable())
        return QStringLiteral("its folder belongs to another user");
    return {};
}

QString Install(const QString& unpackedTree)
{
    return InstallInto(unpackedTree, FSUAE::Home());
}

QString InstallInto(const QString& unpackedTree, const QString& programFolder)
{
    const QString source = SourceOf(unpackedTree);
    if (source.isEmpty())
        return QStringLiteral("The update package is empty.");
    if (programFolder.isEmpty() || !QFileInfo(programFolder).isDir())
        return QStringLiteral("Pelloquin's folder was not found.");
    if (const QString why = NotSelfUpdating(programFolder); !why.isEmpty())
        return QStringLiteral("This Pelloquin does not update itself: ") + why + QStringLiteral(".");
    for (const char* path : {"UserData", "FS-UAE/Save States", "FS-UAE/Cache"})
        FSUAE::DeleteTree(QDir(source).filePath(QLatin1String(path)));
    // Here the installed entries win over the packaged ones, so local changes to them survive and
    // an update only adds what is missing. This must come before Plan, which lists whatever is
    // still in the package.
    for (const char* path : {"FS-UAE/Data", "FS-UAE/Controllers", "FS-UAE/Themes", "Backgrounds",
             "Game-Settings", "FS-UAE/Portable.ini"})
        DropExisting(
            QDir(source).filePath(QLatin1String(path)), QDir(programFolder).filePath(QLatin1String(path)));
    QList<Move> moves;
    QStringList folders;
    Plan(source, programFolder, moves, folders);
    if (const QString refused = CheckTargets(moves); !refused.isEmpty())
        return refused + QStringLiteral(".");
    // Has to come before Stage, which deletes ".old-update" files that a standing list may still
    // name.
    if (const QString standing = StandingSwapList(); !standing.isEmpty())
        return QStringLiteral("The update is not installed: the list of the files an earlier update replaced "
                              "stands at ")
            + QDir::toNativeSeparators(standing)
            + QStringLiteral(", and the earlier build's files it names are kept while it does.");
    const QString noList
        = QStringLiteral("The list of files to replace could not be written into the data folder.");
    // Set before the first copy, so that the next start removes what a copy cut short left behind.
    if (!Prefs::Write(QStringLiteral("update_cleanup"), QStringLiteral("1")))
        return noList;
    if (const QString failed = Stage(moves, folders); !failed.isEmpty()) {
        RemoveStaged(moves, folders);
        return failed + QStringLiteral(".");
    }
    // From here on an interruption can be recovered from. A failed write may have left part of a
    // list behind; it is removed so that it does not block the next update.
    if (!WriteSwapList(moves)) {
        RemoveStaged(moves, folders);
        QFile::remove(SwapListFile());
        return noList;
    }
    if (const QString failed = Swap(moves, folders); !failed.isEmpty())
        return failed;
    // Deleting the list commits the update: RecoverSwap then finds nothing to undo. The
    // ".old-update" files are still in the folder at this point.
    QFile::remove(SwapListFile());
    return {};
}

QString StandingSwapList()
{
    const QString file = SwapListFile();
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        return file;
    const QFileInfo list(file);
    const QStringList aside = QDir(list.path())
                                  .entryList({list.fileName() + QStringLiteral(".unreadable*")},
                                      QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
    return aside.isEmpty() ? QString() : QDir(list.path()).filePath(aside.first());
}

QString RecoverSwap()
{
    const QString file = SwapListFile();
    if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink())
        return {};
    QByteArray text;
    QString failure;
    nlohmann::json list;
    if (LocalDB::ReadOwnFile(file, text, LocalDB::kSmallFileMost, &failure)) {
        // Exceptions are turned off, so malformed text yields a discarded value, which is no array
        // and fails the shape check.
        list = nlohmann::json::parse(text.toStdString(), nullptr, false);
        if (!SwapListShape(list))
            failure = QStringLiteral("it is damaged");
    }
    if (!failure.isEmpty())
        return SetAsideUnread(file, failure);
    const QString home = FSUAE::Home();
    bool whole = true;
    int putBack = 0;
    int taken = 0;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        const QString target = QString::fromStdString((*entry)["target"].get<std::string>());
        if (!InsideFolder(target, home))
            continue;
        // A missing flag counts as true, the careful choice: with false, the target would be
        // deleted.
        const bool existed = entry->value("existed", true);
        // Without a set-aside file the swap never reached this entry, or an earlier recovery
        // already put it back, so the target is left as it is. A repeated run therefore skips what
        // is done.
        if (existed && QFileInfo::exists(target + kOld)) {
            const bool renamed = Rename(target + kOld, target);
            putBack += renamed ? 1 : 0;
            whole = renamed && whole;
        } else if (!existed && (QFileInfo::exists(target) || QFileInfo(target).isSymLink())) {
            const bool removed = RemoveFile(target);
            taken += removed ? 1 : 0;
            whole = removed && whole;
        }
        RemoveFile(target + kNew);
    }
    // The list is kept, so the next call tries the remaining entries again.
    if (!whole)
        return QStringLiteral(
            "An update was cut short, and some of the files it replaced could not be put back. "
            "Please download Pelloquin again.");
    QFile::remove(file);
    // Both counts are zero when, for example, the process ended after the list was written but
    // before the first rename; then only staged copies were removed and nothing is reported.
    if (putBack > 0)
        return QStringLiteral("An update was cut short: the files it had replaced were put back, so this is "
                              "the build you had before.");
    if (taken > 0)
        return QStringLiteral("An update was cut short: the files it had added were removed, so this is the "
                              "build you had before.");
    return {};
}

} // namespace Updater
