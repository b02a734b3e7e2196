#pragma once

// How every reader of FS-UAE configuration text cuts it into lines, settings and numbers.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

namespace FSUAE::Rules {

// The line ending of every file this module writes, on every platform.
inline constexpr QLatin1String kCrLf("\r\n");

// The text cut at CR LF, CR alone and LF alone, without a leading byte-order mark; an empty text is
// one empty line.
QStringList SplitLines(const QString& text);

// True when the text holds a character that a reader of FS-UAE's files may take for a line end: CR
// and LF, and the other breaks of Unicode (vertical tab, form feed, the file, group and record
// separators, next line, line and paragraph separators). Such a text cannot stand in one line.
bool BreaksLine(QStringView text);

// The longest line of a game server's text written for FS-UAE, in UTF-8 bytes: FS-UAE reads 1023 bytes
// of a line at once, CR LF included.
inline constexpr qsizetype kMostServerLineBytes = 1000;

// True when a line of a game server's text may reach FS-UAE as it stands: FS-UAE reads keys and values
// as C strings, so it holds no control character (a comment line may hold tabs, which no reader takes
// for anything but a blank there), and it is short enough that FS-UAE reads it in one piece.
bool ServerLine(QStringView line);

// The text with every line ending (CR LF, CR, LF) turned into CR LF.
QString ToCrLf(const QString& text);

// Splits a setting line at its first "=", which must not be the first character; key and value
// are trimmed. False when the line holds no such "=".
bool SplitSetting(QStringView line, QStringView& key, QStringView& value);

// The decimal number the text begins with (blanks in front and a sign allowed), any fraction cut
// off toward zero; 0 when the text does not begin with a number.
qint64 LeadingWhole(QStringView text);

// The value of the run of digits the text begins with; 0 when it begins with none.
qint64 LeadingDigits(QStringView text);

// True when the text equals one of the words, ignoring letter case.
bool EqualsAny(QStringView text, std::initializer_list<QLatin1String> words);

} // namespace FSUAE::Rules
