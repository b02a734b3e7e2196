// The cells of the main window's list boxes in the theme's colours: the result lists and the list of
// open games (normal), and the lists of the Friends page (deep), where available friends stand out.

#include "app/App.h"
#include "appearance/Theme.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/Friends.h"

#include <QPainter>

namespace {

// The painter returns its font by reference to a constant one, so a copy is changed and set again.
// Bold then stays on the painter for whatever is drawn next with it.
void SetBold(QPainter& g)
{
    QFont font = g.font();
    font.setBold(true);
    g.setFont(font);
}

} // namespace

// The column is ignored, so the whole row gets one colour. The true result goes with a background
// that has been fully handled here.
bool MainController::OnListPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int)
{
    LAST_STEP("MainController.OnListPaintBackground");
    const QColor colour = list->RowSelected(row) ? Theme::Sel() : Theme::Panel();
    g.setPen(colour);
    Look().ListFill(g, list, cell, colour);
    return true;
}

// Differs from the normal lists only in the colour of unselected rows: Band in place of Panel.
bool MainController::OnDeepPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int)
{
    LAST_STEP("MainController.OnDeepPaintBackground");
    const QColor colour = list->RowSelected(row) ? Theme::Sel() : Theme::Band();
    g.setPen(colour);
    Look().ListFill(g, list, cell, colour);
    return true;
}

// Sets only the pen and draws no text, hence the false result.
bool MainController::OnListPaintText(ListBox* list, QPainter& g, const QRect&, int row, int, int, int)
{
    LAST_STEP("MainController.OnListPaintText");
    g.setPen(list->RowSelected(row) ? Theme::SelInk() : Theme::Ink());
    return false;
}

bool MainController::OnDeepPaintText(ListBox* list, QPainter& g, const QRect&, int row, int, int, int)
{
    LAST_STEP("MainController.OnDeepPaintText");
    const bool selected = list->RowSelected(row);
    // The availability list runs parallel to the rows of FrList. The range tests must come before
    // at(), which requires a valid index, because the list may hold fewer entries than there are
    // rows.
    const bool available
        = list == Ui().FrList && row >= 0 && row < social->Available().size() && social->Available().at(row);
    // An available friend is bold in either state, but the accent colour is used only while the
    // row is unselected. Selected, the row falls through to the selection's ink, which belongs
    // with the selection's background.
    if (available) {
        SetBold(g);
        if (!selected) {
            g.setPen(Theme::Accent());
            return false;
        }
    }
    g.setPen(selected ? Theme::SelInk() : Theme::Ink());
    return false;
}
