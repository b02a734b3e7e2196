#pragma once

// The player's three-character name-tag and the first-run marks ("tag", "map") of setting
// `setup_todo`. Plain rules over the settings store; no window.

#include <QString>

namespace Options {

// The first three characters of the text that are digits, ASCII letters or "_", in order (0 to 3).
QString CleanTag(const QString& text);

// An empty text stays empty; any other is filled with "_" up to three characters.
QString PadTag(const QString& text);

// An upper-case letter A to Z followed by two digits.
QString RandomTag();

// The stored tag cleaned and filled; when nothing usable is stored, a random tag, stored.
QString NameTag();

// Whether the word is one of the open marks of `setup_todo` (letter case ignored).
bool SetupTodo(const QString& word);

// How many of "tag" and "map" are open.
int SetupTodoCount();

// Closes one mark; true when it was open (and the setting was rewritten).
bool SetupDone(const QString& word);

} // namespace Options
