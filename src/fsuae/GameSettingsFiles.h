#pragma once

// The files the per-game settings window edits, and how it reads and writes them. Every game: in the
// user data folder, "custom-settings.txt" (common and pad pages), ".local" (alone) and ".netplay"
// (online). One game: in `GameSettingsFolder()`, the base name with ".ini", ".local" (an existing
// ".loc" when no ".local" exists) or ".netplay" (an existing ".net" likewise). Files are UTF-8 with
// CR LF after every line and no byte-order mark; one that another editor put there is dropped on
// reading. A base name that is not a plain name names no file at all, so nothing outside the folder is
// ever read, written or opened.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace GameSettings {

// The window's pages by their words "common", "pad", "alone" and "online".
enum class Page { Common, Pad, Alone, Online };
QString WordOf(Page page);
bool IsListPage(Page page); // alone and online: a file of their own
bool UsedOnline(Page page); // common and online: only online-safe keys

// True when the base name can name a one-game file: not ".", "..", no "/", "\" or control character.
bool UsableBaseName(const QString& baseName);

// The page's file; an empty base name means every game. None (empty) when the folder cannot be had
// or the base name is not usable. The file need not exist.
QString FileFor(Page page, const QString& baseName);

// The file's bytes as they are now; nullopt when there is no file. A file that cannot be read, is not a
// regular file, is far larger than a game's settings can be, or could be replaced by another user
// (`FSUAE::ReadSettingsFile`), counts as none, with a message naming it in `failure` when given.
std::optional<QByteArray> Snapshot(const QString& file, QString* failure = nullptr);

// The lines of the bytes, without line endings and without a leading byte-order mark.
QStringList LinesOf(const QByteArray& bytes);
QStringList ReadLines(const QString& file);

// The bytes the lines are written as: UTF-8, CR LF after every line.
QByteArray BytesOf(const QStringList& lines);

// Replaces the file with the lines in one step; a failed or cut-short write leaves the old file whole.
// False on failure, with the system's reason in `failure`.
bool WriteLines(const QString& file, const QStringList& lines, QString* failure);

// True when the key cannot put an online game out of sync.
bool SafeKey(const QString& key);

} // namespace GameSettings
