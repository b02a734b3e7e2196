#pragma once

// The parts of the main window's build, in the order BuildUI makes them.

#include "mainwindow/layout/LayoutControls.h"
#include "mainwindow/pages/LateBuildScope.h"

#include <QPushButton>

#include <initializer_list>
#include <utility>

class MainController;
class QString;
class QWidget;

namespace PageBuild {

// The frame's top row and the list pages: logo, search, menus, count, tab bar, filters, the result lists,
// the card grid and the Join page's row and list.
void TopControls(MainController& c);
// The game page: picture, title row, facts and notes, and the start area with the status row.
void GamePageControls(MainController& c);

// The design size of a control's font; 0 keeps the platform's size.
void SetFontSize(QWidget* control, double points, bool bold);

// A push button on the window's content.
QPushButton* NewButton(MainController& c, const QString& caption);

// A push button on the window's content that calls the receiver's operation when pressed.
template <typename Receiver>
QPushButton* Button(
    MainController& c, const QString& caption, Receiver* receiver, void (Receiver::*pressed)())
{
    QPushButton* button = NewButton(c, caption);
    QObject::connect(button, &QPushButton::clicked, receiver, pressed);
    return button;
}

// Gives the layout engine the controls by their names.
void NameControls(MainController& c, std::initializer_list<std::pair<Ctl, QWidget*>> controls);

} // namespace PageBuild
