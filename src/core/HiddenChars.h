#pragma once

// Text from outside shown in the window: characters that move or hide what follows them (controls,
// format marks, line and paragraph separators) are replaced, each by one given character.

#include <QChar>
#include <QString>
#include <QStringView>

// A control character (C0, DEL, C1 with next line) or a line or paragraph separator: what a reader
// of C strings or of lines may take for an end, and what a person cannot see.
bool IsControlChar(QChar c);

// True when the text holds a control character anywhere.
bool HoldsControlChar(QStringView text);

QString ReplaceHiddenChars(QString text, QChar with);

// One plain line of at most `limit` characters: hidden characters blanked, cut never inside a character.
QString PlainLine(const QString& text, int limit);
