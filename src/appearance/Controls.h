#pragma once

// The controls of a window as the styling passes see them: one flat list in build order, with the
// inner parts of composite widgets (a list's scroll bars, a spin box's field) left out.

#include <QList>

class QObject;
class QWidget;

namespace Theme {

enum class ControlKind { Other, Label, PushButton, PopupMenu, TextField, TextArea, ListBox, ScrollBar };

ControlKind KindOf(const QObject* control);

// Every control below the window, in the order they were made; plain containers (frames, group boxes,
// stacked pages, splitters, scroll areas' content) are looked into, not listed.
QList<QWidget*> Controls(const QWidget* window);

} // namespace Theme
