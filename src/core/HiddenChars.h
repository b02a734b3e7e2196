#pragma once

// Text from outside shown in the window: characters that move or hide what follows them (controls,
// format marks, line and paragraph separators) are replaced, each by one given character.

#include <QChar>
#include <QString>

QString ReplaceHiddenChars(QString text, QChar with);
