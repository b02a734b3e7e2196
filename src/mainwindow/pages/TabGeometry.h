#pragma once

// Where the page tabs go: five tabs of one width with gaps between them, as wide as the widest caption
// needs and narrower only when the bar is short of room. The tab bar paints and answers clicks with
// these figures, and the layout engine sizes the bar with them.

#include "mainwindow/shell/Page.h"

#include <QFont>
#include <QStringList>

#include <functional>

namespace TabGeometry {

constexpr int Count = 5;
constexpr int Gap = 8;
constexpr int CaptionPoints = 14;

// The captions in bar order: Friends before Options.
QStringList Captions();
Page PageOf(int tab);
int IndexOf(Page page);

// The theme's font at the captions' size, bold: a selected caption's weight, the wider one.
QFont CaptionFont(QFont themeFont);

// The width of roomy tabs: the widest caption as `width` measures it, with its padding; at least 108.
int Roomy(const QStringList& captions, const std::function<double(const QString&)>& width);

// The width of each tab in a bar this wide: roomy while they fit, then sharing the bar, never below 70.
int InBar(int roomy, int barWidth);

// The tab that holds x; -1 in a gap or past the last tab.
int At(int x, int tabWidth);

} // namespace TabGeometry
