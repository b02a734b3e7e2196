#pragma once

// Text from the catalogue or a server shown as it is. Labels take it with their text format set to plain
// text; a tooltip has no such setting, so a tip the toolkit would read as markup is handed over escaped.

#include <QString>

QString PlainToolTip(const QString& text);
