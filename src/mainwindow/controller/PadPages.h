#pragma once

// The gamepad's areas of each page, in the order LB and RB walk them, and where B sends the pad; and the
// controls and lists of the areas that belong to one page (the lobby room, the local players' setup, the
// Friends page). The areas of those pages that show nothing usable now are left out of the walk.

#include "mainwindow/controllers/PadZone.h"

#include <QList>

class ListBox;
class MainController;
class QWidget;

struct PadPage {
    QList<PadZone> zones;
    PadZone back = PadZone::Tabs;
};

PadPage PadPageShown(const MainController& c);
// The controls of a page's own area of controls, by name (not by place), hidden ones included.
QList<QWidget*> PadPageControls(const MainController& c, PadZone zone);
// The list of a page's own list area; null for the other areas.
ListBox* PadPageList(const MainController& c, PadZone zone);
