#pragma once

// What the keyboard layout, shortcut and pad keys windows share: their fixed window properties, labels
// and buttons at fixed positions, coloured notes, and the message boxes they tell and ask with.

#include <QColor>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace KeyWidgets {

// A movable modal window of a fixed size with a close box only, kept within reach on its screen.
void FixWindow(QDialog* window, const QString& title, int width, int height);

// A plain-text label 22 pixels high.
QLabel* NewLabel(QWidget* window, const QString& text, int left, int top, int width);
// A push button that is no default button unless made so.
QPushButton* NewButton(QWidget* window, const QString& caption, int left, int top, int width, int height);
// A pop-up menu 24 pixels high holding the items, the first chosen.
QComboBox* NewPop(
    QWidget* window, const QString& name, const QStringList& items, int left, int top, int width);
// A label over several lines, in a smaller font.
QLabel* NewNote(QWidget* window, const QString& text, int left, int top, int width, int height);
// One point smaller than the window's text, for notes.
void Smaller(QWidget* control);
// One point smaller when the label's text needs more than its width: for captions at fixed places.
void SmallerIfWide(QLabel* label);
void SetTextColour(QLabel* label, const QColor& colour);

// Shows the message with one OK button, over the window.
void Tell(QWidget* window, const QString& message);
// Asks with the action's caption and Cancel; true when the action was chosen.
bool Ask(QWidget* window, const QString& message, const QString& action);

} // namespace KeyWidgets
