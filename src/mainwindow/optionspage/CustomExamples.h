#pragma once

// The text work of the custom settings page: the rows of its examples menu, the example blocks it
// appends, the line operations (comment out, use, clear) and the count on saving. Pure functions on
// the text; lines end with "\n" in the editor.

#include <QString>
#include <QStringList>

namespace CustomExamples {

// Rows of the examples menu: 0 rests, 1 to 7 append a block, 8 to 10 change every line.
enum Row { Resting = 0, FirstBlock = 1, LastBlock = 7, CommentOut = 8, UseAll = 9, ClearAll = 10 };

// The menu's eleven row texts.
QStringList Rows();

// The help line above the text.
QString HelpText();

// The lines a block row appends: the three header lines, then the block's own. Empty for other rows.
QStringList Block(int row);

// Every line end (CR LF, lone CR or LF) as "\n".
QString Normalise(const QString& text);

// The text after a line operation row (8, 9 or 10); other rows leave it as it is.
QString ApplyLineRow(const QString& text, int row);

// The text with a block row's lines appended at the end, a blank line between old and new.
QString AppendBlock(const QString& text, int row);

// The first visible line after appending: the pieces of the text split at line ends, less 20.
int FirstVisibleLine(const QString& text);

// The status line after saving, given the active lines now in the file.
QString SavedMessage(int activeLines);

} // namespace CustomExamples
