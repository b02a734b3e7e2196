/*
 * Chooses between copying and keeping a file, and does the copying. The choice works on facts
 * gathered beforehand and does not touch the disk. The copy fills a temporary file first and
 * renames it as its last step, so the target changes only once all bytes are written.
 */
#include "import/FileCopy.h"

#include "core/LocalDB.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace Import {

namespace {

constexpr qint64 kChunk = 1024 * 1024;

bool Fail(QString* failure, const QString& reason)
{
    if (failure)
        *failure = reason;
    return false;
}

} // namespace

FileFacts FileFacts::Of(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QDateTime modified = info.lastModified();
    return {true, info.size(), modified.isValid() ? double(modified.toMSecsSinceEpoch()) / 1000.0 : 0.0};
}

FileChoice DecideFile(Mode mode, const FileFacts& source, const FileFacts& target)
{
    if (!target.exists)
        return FileChoice::Copy;
    // Comes before the mode, so even `Mode::All` does not copy such a file again. Times exactly 2
    // s apart no longer count as identical.
    if (target.length == source.length && qAbs(source.time - target.time) < 2.0)
        return FileChoice::Identical;
    switch (mode) {
    case Mode::OnlyOlder:
        // With the file here at 100.0 and different lengths, an older installation's file at 101.0
        // is kept out and one at 101.5 is copied.
        return source.time <= target.time + 1.0 ? FileChoice::Keep : FileChoice::Copy;
    case Mode::All:
        return FileChoice::Copy;
    case Mode::None:
        return FileChoice::Keep;
    case Mode::Ask:
        break;
    }
    return FileChoice::Ask;
}

bool CopyOver(const QString& source, const QString& target, QString* failure)
{
    QFile in(source);
    QString unread;
    if (!LocalDB::OpenToRead(in, &unread))
        return Fail(failure, unread);
    QString taken;
    if (!LocalDB::Replaceable(target, &taken))
        return Fail(failure, taken);
    const QFileInfo targetInfo(target);
    // Lies beside the target because a rename cannot cross file systems. Until auto-remove is
    // turned off, each early return below deletes it.
    QTemporaryFile out(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
        + QStringLiteral(".import-XXXXXX"));
    if (!out.open())
        return Fail(failure, QStringLiteral("the folder here cannot be written (") + out.errorString() + ')');
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError)
            return Fail(failure, in.errorString());
        if (out.write(chunk) != chunk.size())
            return Fail(failure, QStringLiteral("it could not be written whole; is the disk full?"));
    }
    // Flushed first, so that an error in writing buffered bytes shows here and not after the
    // rename.
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return Fail(failure, QStringLiteral("it could not be written whole; is the disk full?"));
    out.setPermissions(QFileInfo(source).permissions());
    // Set after the last write, which would change the time again. With the source's time and
    // length, `DecideFile` can find the two identical in a later import.
    const QDateTime modified = QFileInfo(source).lastModified();
    if (modified.isValid())
        out.setFileTime(modified, QFileDevice::FileModificationTime);
    out.close();
    std::error_code moved;
    // Replaces an existing target, which `QFile::rename` refuses to do.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(out.fileName()).toStdString()),
        std::filesystem::path(QFile::encodeName(target).toStdString()), moved);
    if (moved)
        return Fail(failure, QString::fromLocal8Bit(moved.message().c_str()));
    // The temporary's name is gone after the rename, so there is nothing left for the destructor
    // to remove.
    out.setAutoRemove(false);
    return true;
}

} // namespace Import
