#pragma once

// Where FS-UAE and the program's own files lie. Nothing is cached: every call looks at the setting
// `fsuae_folder` and the disk anew. "None" is the empty string.

#include <QString>
#include <QStringList>

#include <optional>

namespace FSUAE {

// The FS-UAE folder: the folder the setting `fsuae_folder` names when it is one, else `FS-UAE` in
// the program folder when that is a folder of the person's own that no other user may write in, else,
// with FS-UAE installed by the system, the folder that FS-UAE keeps its files in by itself (made by
// FS-UAE at its first start), else none. Whether it holds FS-UAE's programs is not asked.
QString Folder();

// The folder that holds the program's executable.
QString AppHome();

// The program folder, under the name other parts ask for it.
QString Home();

// The native path of `FS-UAE` in the program folder; "FS-UAE" when the program folder is unknown.
QString DefaultFolderPath();

// Why neither FS-UAE's launcher nor the system's FS-UAE can be found, in words for the user: where
// the launcher was looked for, and that FS-UAE can be installed or its folder chosen.
QString MissingMessage();

// The item the levels name below `System` in the FS-UAE folder, when it exists; else none.
QString SystemFile(const QStringList& levels);

// FS-UAE's launcher for this computer, when it exists and no other user can replace it or the FS-UAE
// program beside it that it runs (each, and each folder above it up to the FS-UAE folder, the person's
// or the superuser's and closed to others' writes); else none.
QString Launcher();
// FS-UAE's device helper for this computer, when no other user can replace it (as for the launcher);
// without a launcher in the FS-UAE folder, the system's `fs-uae-device-helper` on the search path. None
// when neither is there.
QString DeviceHelper();

// FS-UAE installed by the system: `fs-uae` on the search path, used when the FS-UAE folder holds no
// launcher; none when the folder has one or the search finds none.
QString SystemEmulator();
// `fs-uae` on the search path, whatever the FS-UAE folder holds; none when the search finds none.
QString InstalledEmulator();

// The program a game start runs: the FS-UAE folder's launcher, else the system's FS-UAE; none when
// neither is there.
QString Emulator();

// Test seam: the folders searched for the system's FS-UAE programs in place of the search path (an
// empty list: none is found); nullopt puts the search path back.
void UseSystemFoldersForTest(const std::optional<QStringList>& folders);

// `Game-Settings` beside the program when it can be made and written there and is the person's alone
// (a portable install, like `UserData`), else in the user data folder; created when missing, open to
// the person alone. None when neither works, with the last folder tried, in native form, in `tried`.
QString GameSettingsFolder(QString* tried = nullptr);

// Why the `FS-UAE` and `Game-Settings` folders that stand beside the program were passed over, one
// note each, in words for the person ("Pelloquin uses the FS-UAE folder ..., because ... belongs to
// another user."); none for a folder that was taken or stands not there.
QStringList BesideFolderNotes();

// `Data/Devs/Keyboards` and `Save States` in the FS-UAE folder, whether they exist or not; none
// without an FS-UAE folder.
QString KeyboardsFolder();
QString SaveStatesFolder();

// `custom-settings.txt` in the user data folder, whether it exists or not.
QString CustomFile();

// True when the name can stand for one item inside a folder: not empty, not "." or "..", and without
// "/", "\" or a control character.
bool PlainName(const QString& name);

// The item of that name directly inside the folder; none when the name is not plain or the path would
// not lie inside the folder.
QString ChildOf(const QString& folder, const QString& name);

// Removes the file or folder and everything in it, as `Platform::RemoveTree` does: links are removed,
// not followed, and in a folder others may add to only this user's items go. Whatever cannot be
// removed stays, with the folders above it; nothing is reported.
void DeleteTree(const QString& path);

// The word for this operating system in reports and requests.
QString OSName();

} // namespace FSUAE
