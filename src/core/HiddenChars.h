#pragma once

// Text from outside shown in the window: characters that move or hide what follows them (controls,
// format marks, line and paragraph separators) are replaced, each by one given character.

#include <QChar>
#include <QString>

QString ReplaceHiddenChars(QString text, QChar with);

// One plain line of at most `limit` characters: hidden characters blanked, cut never inside a character.
QString PlainLine(const QString& text, int limit);
