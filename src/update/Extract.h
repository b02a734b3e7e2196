#pragma once

// Unpacking an update package (zip or gzip-compressed tar) inside the process. The whole archive is
// read and every entry checked before anything is written: names relative, without "..", drive or
// "\"; plain files and folders only; no set-id bits; bounded count, size and depth. Runs on the update
// thread; touches nothing outside the destination folder.

#include <QString>

namespace Updater {

struct ExtractLimits {
    int entries = 20'000;
    qint64 bytes = qint64(1) << 30;
    int depth = 32;
};

// Unpacks into `destination`, an existing empty folder; "" on success, else the message for the person
// (naming the refused entry when one is).
QString Extract(const QString& package, const QString& destination, const ExtractLimits& limits = {});

} // namespace Updater
