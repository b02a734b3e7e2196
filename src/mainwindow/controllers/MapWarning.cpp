// The warning under the controller menu when FS-UAE has no button mapping for the chosen pad.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "appearance/LabelFit.h"
#include "fsuae/DataListings.h"
#include "fsuae/PadVersions.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLabel>

// Shows or hides the hint that the chosen pad has no button mapping, and opens the mapper on a
// click. UpdateMapWarning takes the base name of the selected controller and asks KeyboardChoice
// and the mapping data about it; KeyboardChoice matches Keyboard and the layout names in any
// letter case.
bool PadInput::KeyboardChoice(const QString& base) const
{
    if (base.compare(QLatin1String("Keyboard"), Qt::CaseInsensitive) == 0)
        return true;
    return FSUAE::KeyboardLayouts().contains(base, Qt::CaseInsensitive);
}

void PadInput::UpdateMapWarning()
{
    LAST_STEP("MainController.UpdateMapWarning");
    QLabel* warning = ui.MapWarning;
    if (!warning)
        return;
    const QString base = FSUAE::PadBase(SelectedController());
    // SelectedController gives the saved pad even for a mouse menu, so mouseMenu needs its own
    // test, or a mouse game could warn about that pad.
    if (mouseMenu || KeyboardChoice(base) || FSUAE::HasMapping(base)) {
        warning->setText(QString());
        warning->hide();
        return;
    }
    LabelFit::ShowWhole(warning, QStringLiteral("Not mapped yet: click here to map its buttons"));
    warning->setToolTip(QStringLiteral("FS-UAE has no button mapping for ") + base
        + QStringLiteral(
            ": without one, buttons may act strangely or games may misbehave. Click to map it (or "
            "choose -- Map controller buttons -- in the menu)."));
    const Page page = shell.CurrentPage();
    warning->setVisible(page != Page::Options && page != Page::Friends);
}

bool PadInput::OnMapWarningDown(int, int)
{
    LAST_STEP("MainController.OnMapWarningDown");
    OpenPadMapper();
    return true;
}
