#pragma once

// The 25 FS-UAE button names a pad is mapped to, in the order the mapping asks for them, with their
// labels in each picture style, their places on the pad picture, and the keyboard keys that can
// stand in for a missing second button. Pure tables and rules; no state.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace PadMap {

struct Target {
    QString name; // FS-UAE's button name, as the mapping files write it
    QString label; // the neutral label
    int x; // centre on the picture in the d-pad-up layout (picture coordinates)
    int y;
};

const QList<Target>& Targets();
constexpr int kTargetCount = 25;
// The index of the button name (letter case ignored); -1 when it is none of them.
int TargetIndex(const QString& name);

// "label|key" for each keyboard key choice: "None" with no key, 12 named keys, A to Z, 0 to 9.
QStringList KeyChoices();
QString KeyChoiceLabel(const QString& choice);
QString KeyChoiceKey(const QString& choice);

enum Style { Xbox = 0, PlayStation = 1, Cd32 = 2, Switch = 3 };
const QStringList& StyleNames();
// The text of the four that belongs to the style; a Nintendo text left empty falls back to Xbox's.
QString Pick(
    int style, const QString& xbox, const QString& playStation, const QString& cd32, const QString& nintendo);
// The style a controller's name suggests; `current` when it suggests none.
int GuessStyle(const QString& name, int current);
// The label of a target in the style.
QString LabelFor(int style, int target);

// The text a controller input ("button_3", "axis_2_neg", "hat_0_up") is shown as.
QString InputText(const QString& input);

// The picture: a logical area 420 wide centred on the canvas. Xbox and Switch pads have the sticks
// up: the d-pad and the left stick trade places.
constexpr int kPictureWidth = 420;
int PictureOffset(int canvasWidth);
bool SticksUp(int style);
QPoint Position(int style, int target);
enum class Shape { Bar, Circle, Square };
Shape ShapeOf(int target);
QSize SizeOf(int target);
// The target nearest to a click on the canvas, when it lies less than 15 pixels away (ties: the
// lower index); -1 otherwise.
int HitTarget(int style, int canvasWidth, QPoint click);

} // namespace PadMap
