#pragma once

// A question with an action button and a cancel button, modal over the given window (through
// `App::ShowDialog` when the application object runs). An empty cancel caption gives the toolkit's
// own Cancel button. True when the action button was pressed.

#include <QString>

class QWidget;

bool AskUser(QWidget* over, const QString& message, const QString& explanation, const QString& action,
    const QString& cancel);
// The same under a title of the caller's.
bool AskUser(QWidget* over, const QString& title, const QString& message, const QString& explanation,
    const QString& action, const QString& cancel);
