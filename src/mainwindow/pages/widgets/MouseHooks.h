#pragma once

// Mouse handlers for the main window's labels and text areas, which have no mouse events of their own
// to hand to the controller.

#include <functional>

class QWidget;

namespace MouseHooks {

// A press on the control (on a text area: on its text); a true answer has handled it.
void OnDown(QWidget* control, std::function<bool(int x, int y)> down);
// Every movement of the mouse over the control, with or without a button held.
void OnMove(QWidget* control, std::function<void(int x, int y)> move);

} // namespace MouseHooks
