#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: the data folder settles beside it (`UserData`), the
// user's application-data folder lies inside it too, and the settings store starts unloaded. FS-UAE
// installed on this computer is not found while it stands.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString Path() const { return dir.path(); }
    QString File(const QString& relative) const { return dir.filePath(relative); }
    // Where the fallback data folder goes ("<app data>/Pelloquin Meridian").
    QString AppData() const { return dir.filePath(QStringLiteral("appdata")); }

    void Write(const QString& relative, const QByteArray& content) const;
    QByteArray Read(const QString& relative) const;

private:
    QTemporaryDir dir;
    QByteArray oldDataHome;
};
