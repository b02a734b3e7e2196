#pragma once

// Putting the current theme onto windows and controls: a whole secondary window at once, list
// painting, the colour of scroll bars, the vertical bar of text areas, button shapes and the
// Amiga-style 3D edge that painters draw. User-interface thread only.

#include <QColor>

class QAbstractItemView;
class QAbstractScrollArea;
class QPainter;
class QPushButton;
class QRect;
class QWidget;

namespace Theme {

// Styles every control of a secondary window once: scroll-bar mode and colour, button shapes, colours.
void ApplyTo(QWidget* window);

// Lets the theme paint the list's rows: `Sel` behind selected rows, `Panel` behind the others.
void HookList(QAbstractItemView* list);
// Fills one cell's background; answers true (the list paints no background of its own).
bool ListBg(const QAbstractItemView* list, QPainter& g, const QRect& cell, int row);
// The text colour of a row.
QColor ListText(const QAbstractItemView* list, int row);

// Gives the control's scroll bars the dark or light look that the setting `scrollbars` and the theme ask for.
void Scrollbars(QWidget* control);
// Whether scroll bars come out dark under the current settings and theme.
bool ScrollbarsDark();
// Whether the toolkit's style here can show dark scroll bars; asked once per run.
bool DarkScrollbarsWork();

// Shows or hides the area's vertical bar; with `vanish` the bar goes when there is nothing to scroll,
// without it the bar stays shown (disabled) then.
void TextBar(QAbstractScrollArea* area, bool show, bool vanish);
bool TextBarVisible(const QAbstractScrollArea* area);

// Whether push buttons are square: the setting `round_buttons`, or the theme when it is empty.
bool Squared();
// Switches the setting `round_buttons` to the other shape; true when the settings file was written.
bool SwitchRoundButtons();
// The corner size of a round button in pixels, for a button `pixelHeight` pixels and `unitHeight`
// layout units high: 16 at 100 % scaling, growing with the scaling, never above the height.
int RoundCorner(int pixelHeight, int unitHeight);
// Gives the button a rounded or a plain outline; redone only when the shape or size changed.
void ButtonShape(QPushButton* button);

// A one-pixel 3D edge around the rectangle: raised has the light side top-left.
void Bevel(QPainter& g, int x, int y, int width, int height, bool raised);

} // namespace Theme
