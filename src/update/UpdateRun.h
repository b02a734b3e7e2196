#pragma once

// The update thread's work once the package has arrived: check it, unpack it into a fresh folder
// beside it, install it. Runs off the user-interface thread; touches no controller state.

#include <QString>

namespace Updater {

struct UpdateJob {
    QString package; // the downloaded file
    QString tempFolder; // where "update-<build>" is unpacked
    qint64 build = 0;
    qint64 size = 0;
    QString md5; // 32 hexadecimal digits, any case
    QString sha256; // 64 hexadecimal digits, or empty
};

// The file's MD5 and SHA-256 as lower-case hexadecimal, read in pieces of a megabyte; empty texts
// when the file cannot be read to its end.
struct Digests {
    QString md5;
    QString sha256;
};
Digests FileDigests(const QString& file);

// "" when the build is installed; otherwise the update's error text (see Install for "PARTLY:").
QString RunUpdate(const UpdateJob& job);

} // namespace Updater
