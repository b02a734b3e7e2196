#pragma once

// Web addresses opened in the person's browser and folders in the file manager, and where none opens
// (no browser or file manager on the machine) the address or path shown so that it can be copied.

#include <QString>
#include <QUrl>

#include <functional>

class QDialog;
class QWidget;

namespace Browser {

// Opens the address in the default web browser; false when the desktop could not.
bool Open(const QString& address);

// A window over `parent`, not modal, that says why and holds the address (and the code to enter there,
// when one is given) selected in fields they can be copied from. It replaces the one shown before.
void ShowUnopened(QWidget* parent, const QString& why, const QString& address, const QString& code = {});
// Opens the folder in the desktop's file manager; false when the desktop could not.
bool OpenFolder(const QString& folder);

// As ShowUnopened, for a folder no file manager opened: its path, to copy.
void ShowUnopenedFolder(QWidget* parent, const QString& folder);

// The window ShowUnopened or ShowUnopenedFolder shows now; null when none.
QDialog* Unopened();

// Tests stand in for the desktop's opener; an empty function gives the desktop back.
void SetOpenerForTest(std::function<bool(const QUrl&)> opener);

} // namespace Browser
