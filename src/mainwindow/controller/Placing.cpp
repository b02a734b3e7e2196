// Placing controls in the window with their anchors, and the colour roles the theme pass reads.

#include "app/App.h"
#include "mainwindow/controller/BuildParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/Anchors.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QPushButton>

namespace {

// The least width and height of a control fitted to the window's size.
constexpr int kLeastFitted = 20;

} // namespace

void MainController::Place(
    QWidget* control, int x, int y, int w, int h, bool lockLeft, bool lockRight, bool lockBottom)
{
    LAST_STEP("MainController.Place");
    QRect rect(x, y, w, h);
    if (WarmUp().LateBuild()) {
        control->hide();
        Ui().ControlAnchors->CatchUp();
        const int dw = Ui().ControlAnchors->Size().width() - DesignWidth;
        const int dh = Ui().ControlAnchors->Size().height() - DesignHeight;
        if (lockLeft && lockRight)
            rect.setWidth(std::max(kLeastFitted, w + dw));
        else if (lockRight)
            rect.moveLeft(x + dw);
        if (lockBottom)
            rect.setHeight(std::max(kLeastFitted, h + dh));
        rect.moveLeft(rect.left() + PageBuild::ParkOffset);
        WarmUp().ParkLate(control);
    }
    // A control shows once placed unless it was hidden on purpose, also when it is made on a window that
    // is already on screen (where a new child would stay hidden).
    const bool hidden = control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (control->parentWidget() != Ui().Content)
        control->setParent(Ui().Content);
    control->setGeometry(rect);
    if (!hidden)
        control->show();
    Ui().ControlAnchors->Set(control, {lockLeft, lockRight, true, lockBottom});
    // A control placed later lies above the ones placed before.
    control->raise();
}

void MainController::PlaceBottom(QWidget* control, int x, int y, int w, int h)
{
    LAST_STEP("MainController.PlaceBottom");
    Place(control, x, y, w, h, false, true, false);
    Ui().ControlAnchors->SetTop(control, false);
    Ui().ControlAnchors->SetBottom(control, true);
    if (WarmUp().LateBuild())
        control->move(control->x(), control->y() + Ui().ControlAnchors->Size().height() - DesignHeight);
}

void MainController::Role(QWidget* control, const QString& role)
{
    LAST_STEP("MainController.Role");
    Ui().Roles.insert(control, role);
}

ListBox* MainController::OtherList() const
{
    LAST_STEP("MainController.OtherList");
    return Ui().GameList == Ui().ListPlay ? Ui().ListHost : Ui().ListPlay;
}

std::optional<Page> MainController::ListId(const ListBox* list) const
{
    LAST_STEP("MainController.ListId");
    if (list && list == Ui().ListPlay)
        return Page::Play;
    if (list && list == Ui().ListHost)
        return Page::Host;
    return std::nullopt;
}

// The controls of this platform need no compacting and the icon buttons keep their text captions.
void MainController::CompactLinuxControls()
{
    LAST_STEP("MainController.CompactLinuxControls");
}

void MainController::IconButton(QPushButton*)
{
    LAST_STEP("MainController.IconButton");
}
