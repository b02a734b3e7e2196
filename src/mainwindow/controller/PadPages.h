#pragma once

// The gamepad's areas of each page, in the order LB and RB walk them, and where B sends the pad.

#include "mainwindow/controllers/PadZone.h"

#include <QList>

class MainController;

struct PadPage {
    QList<PadZone> zones;
    PadZone back = PadZone::Tabs;
};

PadPage PadPageShown(const MainController& c);
