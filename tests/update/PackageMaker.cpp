#include "PackageMaker.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

#include <memory>

namespace {

unsigned TypeOf(PackageEntry::Kind kind)
{
    switch (kind) {
    case PackageEntry::Kind::Folder:
        return AE_IFDIR;
    case PackageEntry::Kind::SymLink:
        return AE_IFLNK;
    case PackageEntry::Kind::Device:
        return AE_IFCHR;
    case PackageEntry::Kind::Pipe:
        return AE_IFIFO;
    default:
        return AE_IFREG;
    }
}

} // namespace

PackageEntry FileEntry(const QString& name, const QByteArray& content, int mode)
{
    return {name, content, PackageEntry::Kind::File, mode, {}};
}

bool MakePackage(const QString& path, const QList<PackageEntry>& entries)
{
    std::unique_ptr<archive, decltype(&archive_write_free)> out(archive_write_new(), archive_write_free);
    if (path.endsWith(QLatin1String(".zip"))) {
        archive_write_set_format_zip(out.get());
    } else {
        archive_write_set_format_pax_restricted(out.get());
        archive_write_add_filter_gzip(out.get());
    }
    if (archive_write_open_filename(out.get(), QFile::encodeName(path).constData()) != ARCHIVE_OK)
        return false;
    for (const PackageEntry& item : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(
            archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.name.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), TypeOf(item.kind));
        archive_entry_set_perm(entry.get(), item.mode);
        if (item.kind == PackageEntry::Kind::SymLink)
            archive_entry_set_symlink(entry.get(), item.linkTarget.toUtf8().constData());
        if (item.kind == PackageEntry::Kind::HardLink)
            archive_entry_set_hardlink(entry.get(), item.linkTarget.toUtf8().constData());
        const bool data = item.kind == PackageEntry::Kind::File;
        archive_entry_set_size(entry.get(), data ? item.content.size() : 0);
        if (archive_write_header(out.get(), entry.get()) != ARCHIVE_OK)
            return false;
        if (data && !item.content.isEmpty()
            && archive_write_data(out.get(), item.content.constData(), item.content.size())
                != item.content.size())
            return false;
    }
    return archive_write_close(out.get()) == ARCHIVE_OK;
}

QByteArray TreeHash(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.mid(folder.size() + 1).startsWith(QLatin1String("UserData")))
            paths << path;
    }
    paths.sort();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        hash.addData(path.mid(folder.size()).toUtf8());
        hash.addData(QByteArray::number(int(info.permissions())));
        if (info.isFile() && !info.isSymLink()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(file.readAll());
        }
        hash.addData(info.isDir() ? "d" : "f");
    }
    return hash.result().toHex();
}
