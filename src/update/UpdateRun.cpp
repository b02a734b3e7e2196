/*
 * Checks a downloaded package, unpacks it and installs it, reporting the outcome as a text that is
 * empty on success. RunUpdate goes in strict order: Matches compares size and digests before the
 * temporary folder is touched, Extract fills a fresh tree, and Install gets that tree only when
 * Extract reported nothing.
 */
#include "update/UpdateRun.h"

#include "core/LocalDB.h"
#include "fsuae/Folders.h"
#include "update/Extract.h"
#include "update/Install.h"
#include "update/UpdateAddress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Updater {

namespace {

const QString kDamaged
    = QStringLiteral("The download doesn't match its check-sum: it is damaged, or a new build was "
                     "still being uploaded. Please try again in a few minutes.");

bool Matches(const UpdateJob& job)
{
    // The cheap tests come first, so a file of the wrong length is refused without being read. A
    // missing file has size 0 here and fails too, since job.size is at least 1.
    if (job.md5.size() != 32 || job.size < 1 || QFileInfo(job.package).size() != job.size)
        return false;
    const Digests sums = FileDigests(job.package);
    if (sums.md5.isEmpty() || sums.md5.compare(job.md5, Qt::CaseInsensitive) != 0)
        return false;
    return job.sha256.isEmpty() || sums.sha256.compare(job.sha256, Qt::CaseInsensitive) == 0;
}

} // namespace

Digests FileDigests(const QString& file)
{
    QFile in(file);
    if (!LocalDB::OpenToRead(in))
        return {};
    QCryptographicHash md5(QCryptographicHash::Md5);
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    QByteArray piece;
    while (!in.atEnd()) {
        piece = in.read(1 << 20);
        // Not at the end yet nothing read means the read failed; going on could loop without end.
        if (piece.isEmpty())
            return {};
        md5.addData(piece);
        sha256.addData(piece);
    }
    if (in.error() != QFileDevice::NoError)
        return {};
    return {QString::fromLatin1(md5.result().toHex()), QString::fromLatin1(sha256.result().toHex())};
}

QString RunUpdate(const UpdateJob& job)
{
    try {
        if (!Matches(job))
            return kDamaged;
        if (job.tempFolder.isEmpty())
            return QStringLiteral("No folder of your own was found to unpack the update in");
        const QString tree = QDir(job.tempFolder).filePath(UnpackName(job.build));
        // Files left from an earlier try at the same build would otherwise mix with the new ones.
        FSUAE::DeleteTree(tree);
        if (!QDir().mkpath(tree))
            return QStringLiteral("No room to unpack the update: the folder ")
                + QDir::toNativeSeparators(tree) + QStringLiteral(" could not be made");
        // A failed update leaves nothing of its unpacked folder behind.
        QString failed = Extract(job.package, tree);
        if (failed.isEmpty())
            failed = Install(tree);
        if (!failed.isEmpty())
            FSUAE::DeleteTree(tree);
        return failed;
    } catch (const std::exception& failure) {
        return QStringLiteral("The update stopped: ") + QString::fromLocal8Bit(failure.what());
    }
}

} // namespace Updater
