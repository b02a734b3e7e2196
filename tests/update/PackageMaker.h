#pragma once

// Update packages made by the tests with libarchive: gzip-compressed tar or zip, with any entries,
// hostile ones included (links, devices, names that leave the folder).

#include <QByteArray>
#include <QList>
#include <QString>

struct PackageEntry {
    enum class Kind { File, Folder, SymLink, HardLink, Device, Pipe };
    QString name;
    QByteArray content;
    Kind kind = Kind::File;
    int mode = 0644;
    QString linkTarget;
};

// Writes the package; false when libarchive refused. A name ending in ".zip" makes a zip archive.
bool MakePackage(const QString& path, const QList<PackageEntry>& entries);

// A file entry.
PackageEntry FileEntry(const QString& name, const QByteArray& content, int mode = 0644);

// A hash of every file and folder below the folder (the user data folder "UserData" aside): names,
// kinds, modes and contents.
QByteArray TreeHash(const QString& folder);
