#pragma once

// The addresses of the download area: its base ("downloads/" on the site), the version.json of each
// channel and a package's address, and the name the package gets in the temporary folder.

#include <QString>

namespace Updater {

// The site base's "downloads/", ending in "/".
QString BaseUrl();

// The site's host name, and "<host>/downloads" as the messages name the downloads page.
QString SiteName();
QString DownloadsPage();

// Only an https area is trusted, or one on this machine's loopback address (the local stand-in).
bool AreaTrusted(const QString& base);

// "version.json?from=<build>" (with "&ch=beta" on a beta build), or the beta channel's.
QString InfoUrl(const QString& base, bool betaChannel);

// The package's address: every name of `file` percent-encoded, then "?md5=" and the MD5 in lower case.
// Empty when `file` breaks the path rules or the address would leave the download area.
QString PackageUrl(const QString& base, const QString& file, const QString& md5);

// "update-<build>.zip" when the file ends in ".zip" (any case), else "update-<build>.tgz".
QString PackageName(qint64 build, const QString& file);

// "update-<build>", the folder the package is unpacked into.
QString UnpackName(qint64 build);

// The updater's own names in the temporary folder: "update-" and a build number, alone or with ".zip"
// or ".tgz", letter case aside.
bool IsUpdaterName(const QString& name);

} // namespace Updater
