#pragma once

// FS-UAE's device helper: its command, the controller listing it gives, and the names of
// controllers and mice in that listing as FS-UAE's configuration uses them.

#include "fsuae/ChildCommand.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace FSUAE {

// The command that starts a program of FS-UAE's installation with the arguments, with the
// controller variables of the options in its environment.
ChildCommand HelperLine(const QString& program, const QStringList& arguments);

// The controller names of a fresh listing by the device helper ("--list --multiple-mice"), which
// becomes the last helper output. Without a helper the list is empty and so is the last output. A
// helper still running after the time-out is ended; what it printed until then counts.
QStringList Controllers();

// The controllers of a listing ("J:" lines), sorted; equal names numbered " #2", " #3" and so on.
QStringList ControllerNames(const QString& output);

// A controller of a listing with the facts of the "Buttons:" line after its "J:" line.
struct PadFacts {
    QString name; // as ControllerNames gives it
    QString guid = {}; // lower case; "" when the helper gave none
    qint64 buttons = 0;
    qint64 hats = 0;
    qint64 axes = 0;
    qint64 balls = 0;
};

// The controllers of a listing in the order and with the names of ControllerNames. A facts line's
// keywords ("Buttons:", "Hats:", "Axes:", "Balls:", "GUID:") come in any order, each followed by its
// value; a later value replaces an earlier one; a count that is no number is 0.
QList<PadFacts> ControllerFacts(const QString& output);

// "mouse" (any mouse), then the mice of a listing ("M:" lines) in their order, equal names
// numbered; a plain "Mouse" is left out.
QStringList MouseNames(const QString& output);

// The whole output of the last controller listing, here or by the controller menu's own listing.
QString LastHelperOutput();
void SetLastHelperOutput(const QString& output);

} // namespace FSUAE
