#pragma once

// A message dialog over the window with an action button and a cancel button.

#include <QString>

class QWidget;

// True when the action was pressed; an empty `cancel` gives the usual cancel button.
bool AskBox(QWidget* parent, const QString& title, const QString& message, const QString& explanation,
    const QString& action, const QString& cancel);
