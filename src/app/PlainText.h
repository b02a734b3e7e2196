#pragma once

// Text from the catalogue or a server shown as it is. Labels take it with their text format set to plain
// text; a tooltip has no such setting, so a tip the toolkit would read as markup is handed over escaped.

#include <QString>

class QMessageBox;

QString PlainToolTip(const QString& text);

// Shows every text of the message box as typed and follows no link in it. The box's own text format
// reaches only its main text (the explanation under it keeps reading markup and opening links), so
// every label of the box is set. Call once the box's texts are set, before it is shown. Every box of the
// program comes this way, so the box is also kept as wide as its title needs (BoxWidth).
void PlainBox(QMessageBox& box);
