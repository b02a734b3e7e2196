#pragma once

// The whole text-fit check over the main window as it stands: every text fits and every fixed caption
// and menu item shows whole, but for the game's name, the status line and the FS-UAE folder's path on
// the Options page, which show texts of any length with the whole in their tooltips; the controller and
// server menus list devices and servers by their names and rows that act, and their opened lists show those
// whole.

#include "mainwindow/controller/MainController.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/TextFitCheck.h"

#include <QComboBox>
#include <QMainWindow>

inline QStringList MainNotWhole(MainController& c)
{
    QList<const QWidget*> free{c.Ui().TitleLabel.data(), c.Shell().StatusLabel()};
    if (c.OptionsPanel())
        free.append(c.OptionsPanel()->Control(OptionCtl::FolderLabel));
    QStringList cut;
    for (QComboBox* menu : {c.Ui().ControllerMenu.data(), c.Ui().HostServerMenu.data()}) {
        if (!menu)
            continue;
        free.append(menu);
        if (menu->isVisible())
            cut += TextFit::CutInList(menu);
    }
    return TextFit::NotWhole(c.Shell().Win(), free) + cut;
}
