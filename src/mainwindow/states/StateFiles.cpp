/*
 * Builds the names and paths of saved-state slots and copies slots into a "Backups" folder beside
 * them. A path starts with Folder, which SlotFile extends to one slot. BackUpSlots walks the slot
 * range, passes over slots whose bytes a backup already holds and hands the rest to Backup, which
 * picks a free name and copies. BackupName serves both the writing and the search, so a change to
 * its pattern changes which older backups are recognised. The last functions deal with names and
 * slot numbers exchanged as text, and no state is kept between calls.
 */
#include "mainwindow/states/StateFiles.h"

#include "core/Clock.h"
#include "core/LocalDB.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "mainwindow/sessions/ServerRequests.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace StateFiles {

namespace {

// Something stands at the name, a link pointing nowhere included.
bool NameTaken(const QString& name)
{
    const QFileInfo there(name);
    return there.exists() || there.isSymLink();
}

// Whether "Backups" beside the slot holds a regular file of one of its backup names with its very bytes.
bool HasIdenticalBackup(const QFileInfo& slot)
{
    // Each of its backup names begins as the one with an empty stamp does, up to the stamp.
    const QString ending = QStringLiteral(").uss");
    // For "Saved State 3.uss" the name with an empty stamp is "Saved State 3 ().uss"; without its
    // last five characters it leaves "Saved State 3 (", which cannot match a backup of slot 30.
    const QString prefix = BackupName(slot.fileName(), QString(), 1).chopped(ending.size());
    const QFileInfoList entries
        = QDir(slot.absolutePath() + QStringLiteral("/Backups"))
              .entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::NoSymLinks);
    QString digest;
    for (const QFileInfo& entry : entries) {
        if (entry.size() != slot.size()
            || !entry.fileName().endsWith(QLatin1String(".uss"), Qt::CaseInsensitive))
            continue;
        // The slot is hashed only once a backup of equal size turns up, and then reused for the
        // later ones. An empty digest never counts as a match, so the slot is backed up again
        // rather than skipped.
        if (digest.isEmpty())
            digest = LocalDB::FileMD5(slot.filePath(), kMostState);
        if (!digest.isEmpty() && LocalDB::FileMD5(entry.filePath(), kMostState) == digest)
            return true;
    }
    return false;
}

} // namespace

QString Folder(const QString& root, const QString& base, bool online)
{
    if (root.isEmpty())
        return {};
    return FSUAE::ChildOf(root, FSUAE::StatePrefix(online) + ServerRequests::SafeGameName(base));
}

QString SlotName(qint64 slot)
{
    return QStringLiteral("Saved State ") + QString::number(slot) + QStringLiteral(".uss");
}

QString SlotFile(const QString& folder, qint64 slot)
{
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + SlotName(slot);
}

QStringList DiskChanges(const QString& folder)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir() && entry.fileName().endsWith(QLatin1String(".sdf"), Qt::CaseInsensitive))
            files << entry.filePath();
    }
    return files;
}

QString BackupName(const QString& fileName, const QString& stamp, int counter)
{
    QString base = fileName;
    if (base.endsWith(QLatin1String(".uss"), Qt::CaseInsensitive))
        base.chop(4);
    // With counter 2, "Saved State 3.uss" and the stamp "2024-05-01 10-30" give "Saved State 3
    // (2024-05-01 10-30) 2.uss"; counter 1 adds no number.
    QString name = base + QStringLiteral(" (") + stamp + QLatin1Char(')');
    if (counter >= 2)
        name += QLatin1Char(' ') + QString::number(counter);
    return name + QStringLiteral(".uss");
}

bool Backup(const QString& file, QString* failure)
{
    const auto fail = [failure](const QString& why) {
        if (failure)
            *failure = why;
        return false;
    };
    const QFileInfo info(file);
    // The stamp stops at the minute, so two backups of one slot can want the same name; the
    // counter below separates them. It has no colon, which Windows forbids in file names.
    const QString stamp = Net::FileStamp(file, QStringLiteral("yyyy-MM-dd HH-mm"));
    if (!info.isFile() || stamp.isEmpty())
        return fail(QStringLiteral("it could not be read"));
    QDir backups(info.absolutePath());
    if (!backups.mkpath(QStringLiteral("Backups")) || !backups.cd(QStringLiteral("Backups")))
        return fail(QStringLiteral("the folder ")
            + QDir::toNativeSeparators(backups.filePath(QStringLiteral("Backups")))
            + QStringLiteral(" could not be made"));
    QString target = backups.filePath(BackupName(info.fileName(), stamp, 1));
    for (int counter = 2; NameTaken(target); ++counter)
        target = backups.filePath(BackupName(info.fileName(), stamp, counter));
    return LocalDB::CopyFile(file, target, kMostState, failure);
}

SlotBackups BackUpSlots(const QString& folder)
{
    SlotBackups done;
    for (qint64 slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const QString file = SlotFile(folder, slot);
        const QFileInfo info(file);
        // An empty folder gives empty paths, so nothing is done and both lists stay empty. Links
        // are passed over as well as missing slots.
        if (file.isEmpty() || info.isSymLink() || !info.isFile() || HasIdenticalBackup(info))
            continue;
        QString why;
        if (Backup(file, &why))
            done.made << slot;
        else
            done.failed << FailedBackup{slot, why};
    }
    return done;
}

QString UploadName(const QString& base, const QDateTime& when, qint64 slot, quint32 random)
{
    // The random number is padded to eight hexadecimal digits: slot 3 with 0xbeef ends in
    // "_3_0000beef.uss". The colons in the time make this unfit as a Windows file name.
    return base + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('_')
        + QString::number(slot) + QLatin1Char('_') + QStringLiteral("%1").arg(random, 8, 16, QLatin1Char('0'))
        + QStringLiteral(".uss");
}

qint64 LeadingSlot(const QString& value)
{
    // Only the number at the start counts: " 12abc" gives 12 and "-3" gives -3. Text without one,
    // or a number too large for 64 bits, gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+"));
    const QRegularExpressionMatch match = number.match(value.trimmed());
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 slot = match.captured().toLongLong(&ok);
    return ok ? slot : 0;
}

bool StoredNameSafe(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    // Both slashes separate steps whatever the platform, and only a whole step of two dots is
    // refused: "a\..\b" fails, "a..b" passes.
    static const QRegularExpression steps(QStringLiteral("[/\\\\]"));
    for (const QString& step : name.split(steps)) {
        if (step == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace StateFiles
