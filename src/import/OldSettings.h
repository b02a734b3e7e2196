#pragma once

// The older installation's settings file and the custom setting lines it kept behind "CustomSetting:".

#include "import/Refusals.h"
#include "import/Tree.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Import {

// A settings file larger than this is not read: it counts as none.
inline constexpr qint64 kMaxIniBytes = 1024 * 1024;
// A custom setting line longer than this is not taken.
inline constexpr int kMaxLineChars = 4000;

// The whole text of a plain file of the tree: UTF-8 when its bytes are valid UTF-8 (a byte-order mark
// dropped), else Windows-1252; line ends as stored. None when it cannot be read, is not a plain file or
// is larger than kMaxIniBytes.
std::optional<QString> ReadText(const Tree& tree, const QString& path);

// The settings file of the older installation at the tree's root: "Pelloquin.ini" (any case) when
// it is there, else the first other ".ini" file but "Portable.ini" whose text holds "CustomSetting:".
// None when there is none. Files too large to read are noted in `refused`.
QString OldIniFile(const Tree& tree, Refusals* refused = nullptr);

// The custom setting lines of that file, in file order, duplicates included; lines longer than
// kMaxLineChars are noted in `refused` and left out.
QStringList OldCustomLines(const Tree& tree, Refusals* refused = nullptr);

// A setting line's normal form: "key=value" with the key trimmed and in lower case and the value
// trimmed; comments kept as they are; other lines trimmed and in lower case.
QString NormLine(const QString& line);

// The key a setting line sets, trimmed and in lower case; empty for comments and lines without one.
QString LineKey(const QString& line);

} // namespace Import
