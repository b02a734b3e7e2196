#pragma once

// The update information of one channel (the download area's version.json) and the rules a package
// entry must meet before it is offered. Pure functions: no settings, no network.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Updater {

// The program's own build, whether it is a beta build, and the name of this system's package entry.
int BuildNumber();
bool IsBetaBuild();
QString Target();

// This system's package in a channel.
struct Package {
    qint64 build = 0;
    qint64 size = 0;
    QString file; // relative to the download area, "_beta/" in front for the beta channel
    QString md5; // 32 hexadecimal digits, as published
    QString sha256; // 64 hexadecimal digits, or empty when the entry gives none
    QString version;
};

struct UpdateInfo {
    bool beta = false;
    qint64 minBuild = 0;
    QString notes;
    QString message; // min_build_message
    std::optional<Package> package;
    // Why this system's entry is not offered although the channel lists it (no usable check-sum or
    // size, or a file path that leaves the download area); empty when there is none or it is fine.
    QString refused;
};

// The record of one channel's version.json; none when the text is not a JSON object, "packages" or
// this system's entry is not an object, or a required field of the entry is missing or of another kind.
// `prefix` is "" for the stable channel and "_beta/" for the beta channel.
std::optional<UpdateInfo> ReadUpdateInfo(const QByteArray& content, const QString& prefix);

// A package's "file": a relative path without "..", "?", "#", "\" or empty names.
bool FileRuleOk(const QString& file);

// 32 (MD5) or 64 (SHA-256) hexadecimal digits in either case.
bool IsHexDigest(const QString& text, int digits);

} // namespace Updater
