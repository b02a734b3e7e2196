#pragma once

#include "support/ProgramFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A temporary program folder with an FS-UAE installation beside the program (`FS-UAE`), laid out as
// on this computer: FS-UAE's program folders with placeholder programs, and its data, controller,
// save-state and media folders. The user's home lies inside it too, so the desktop is the test's own.
// Every process started while it stands (they carry its fake-log variable) is ended with it, before
// the folder goes.
class FsuaeFolder : public ProgramFolder {
public:
    FsuaeFolder();
    ~FsuaeFolder();

    // The FS-UAE folder, and a path inside it.
    QString Fsuae() const { return File(QStringLiteral("FS-UAE")); }
    QString Fsuae(const QString& relative) const { return Fsuae() + QLatin1Char('/') + relative; }

    // Where FS-UAE keeps its programs for this computer: `System/<folder>/<platform levels>`, and
    // one program there.
    QString PlatformFolder(const QString& programFolder) const;
    QString ProgramPath(const QString& programFolder, const QString& baseName) const;
    QString LauncherPath() const;
    QString DeviceHelperPath() const;

    // Puts an executable program in place of the placeholder (or beside it).
    void PlaceProgram(const QString& programFolder, const QString& baseName, const QByteArray& content) const;

    // Writes a file below the FS-UAE folder, making its folders.
    void WriteFsuae(const QString& relative, const QByteArray& content) const;

    // The user data folder and its `Launch` folder, where configurations are written.
    QString DataFolder() const { return File(QStringLiteral("UserData")); }
    QString LaunchFolder() const { return File(QStringLiteral("UserData/Launch")); }

    // The user's desktop; it exists only after MakeDesktop.
    QString Desktop() const { return File(QStringLiteral("home/Desktop")); }
    void MakeDesktop() const;

    // The folders every installation has, relative to the FS-UAE folder.
    static QStringList Folders();

    // Copies the fake FS-UAE programs built in the folder into place: the launcher, the emulator
    // core and the device helper. They record their starts in FakeLog(); the core ends at once
    // until SetCoreLifetime says otherwise.
    void InstallFakePrograms(const QString& builtFolder) const;
    QString CorePath() const;
    QString FakeLog() const { return File(QStringLiteral("fake-log")); }

    // How long the fake core stays (negative: until it is ended), and how long the fake device
    // helper stays after printing its list.
    void SetCoreLifetime(int ms) const;
    // What the fake core writes to its error output when its lifetime is over, and its exit code.
    void SetCoreEnd(int exitCode, const QByteArray& errorOutput) const;
    void SetHelperStay(int ms) const;

    // The folders where FS-UAE installed by the system is looked for; none until a test names some, so
    // that an FS-UAE on this computer's search path never takes part.
    void UseSystemFolders(const QStringList& folders) const;

    // The distribution's set-up: no FS-UAE folder beside the program, and FS-UAE installed by the
    // system, `fs-uae` in `bin` (the folder searched for it) holding the content. FS-UAE's own folder
    // is then `FS-UAE` in the test's home (HomeFsuae).
    void UseDistributionSetUp(const QByteArray& emulator = "#!/bin/sh\n") const;
    // The FS-UAE folder stays, without its launcher, and FS-UAE installed by the system is found too.
    void UseSystemEmulatorWithoutLauncher() const;
    QString SystemBin() const { return File(QStringLiteral("bin")); }
    QString HomeFsuae() const { return File(QStringLiteral("home/FS-UAE")); }

    // Whether the fake launcher runs the netplay server as its child rather than being it.
    void SetServerAsChild(bool child) const;

    // The controller list the fake device helper prints.
    void WriteDeviceList(const QByteArray& listing) const;

private:
    void PlaceSystemEmulator(const QByteArray& emulator) const;

    struct Variable {
        QByteArray name;
        QByteArray value;
        bool set;
    };
    void Keep(const char* name);

    QByteArray oldHome;
    QByteArray oldConfigHome;
    bool hadConfigHome;
    QList<Variable> kept; // the fake programs' variables as they were before
};
