#pragma once

// The order of the Appearance menu. Its entries come from several parts of the window, each adding its
// own; `Arrange` puts them in the menu's order with its separators, whatever order they came in.

#include <QStringList>

class QAction;
class QMenu;

namespace AppearanceOrder {

// Keys in the menu's order: a submenu by its title, a command by its tag, "-" a separator.
QStringList Keys();

// The key of one entry: its submenu's title, else its tag.
QString KeyOf(const QAction* item);

// Puts the menu's entries in the order of `Keys`; entries with another key follow at the end. The
// menu's own separators are replaced by those of the order.
void Arrange(QMenu* menu);

} // namespace AppearanceOrder
