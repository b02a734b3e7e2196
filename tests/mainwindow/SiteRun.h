#pragma once

// The program as scripts/run starts it on a fresh machine: the shipped starter catalogue, the stand-in
// serving the newcomer's site that the build drew, and the stand-in named as service and site for this
// run only (the settings name no base).

#include "core/Prefs.h"
#include "core/WebBase.h"
#include "support/ShellFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

// Sets the run's base variables for as long as it stands.
class RunBases {
public:
    explicit RunBases(const QString& base)
    {
        qputenv(Net::ServiceBaseVariable, base.toUtf8());
        qputenv(Net::SiteBaseVariable, base.toUtf8());
    }
    ~RunBases()
    {
        qunsetenv(Net::ServiceBaseVariable);
        qunsetenv(Net::SiteBaseVariable);
    }
    RunBases(const RunBases&) = delete;
    RunBases& operator=(const RunBases&) = delete;
};

// Gives the stand-in the site's files of the titles whose picture name is `title` (their pictures and
// configurations) and its catalogue, puts the starter catalogue beside the program and takes the bases
// out of the settings. The caller keeps a RunBases on the stand-in while the window runs.
inline void PrepareSiteRun(ShellFixture& shell, const QString& title)
{
    const QString site = QStringLiteral(PELLOQUIN_BUILD_DIR) + QStringLiteral("/site");
    ASSERT_TRUE(QFile::exists(site + QStringLiteral("/.made")));
    QDirIterator files(site, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.contains(QLatin1Char('/') + title) || file.endsWith(QLatin1String(".sqlite"))) {
            QFile source(file);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            shell.standIn.Put(QDir(site).relativeFilePath(file), source.readAll());
        }
    }
    QDir().mkpath(shell.folder.File("Data"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(PELLOQUIN_BUILD_DIR) + QStringLiteral("/Data/pelloquin-starter.sqlite"),
            shell.folder.File("Data/pelloquin-starter.sqlite")));
    Prefs::Write(QString::fromLatin1(Net::ServiceBaseKey), QString());
    Prefs::Write(QString::fromLatin1(Net::SiteBaseKey), QString());
}
