/*
 * Carries out what the self-updater wants done in the window: status lines, questions, splash
 * progress, quitting and restarting. Covering the window hides its visible controls and remembers
 * them, and uncovering shows exactly those again, so the two calls belong together. The lobby is
 * left as the first step of covering.
 */
#include "mainwindow/controller/ControllerUpdateHost.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/FreezeScope.h"
#include "mainwindow/splash/SplashScreen.h"
#include "update/UpdateDecision.h"
#include "update/Updater.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

ControllerUpdateHost::ControllerUpdateHost(MainController& controller)
    : c(controller)
{
}

void ControllerUpdateHost::ShowStatus(const QString& text)
{
    c.ShowStatus(text);
}

void ControllerUpdateHost::Tell(const QString& message)
{
    App::TellUser(message);
}

UpdateHost::Answer ControllerUpdateHost::Ask(const Updater::UpdateDialog& dialog)
{
    // Empty labels for cancel and alternate leave those buttons out, so a dialog can have one, two
    // or three.
    QMessageBox box(QMessageBox::Information, dialog.title, dialog.message);
    box.setInformativeText(dialog.explanation);
    QPushButton* action = box.addButton(dialog.action, QMessageBox::AcceptRole);
    QPushButton* cancel
        = dialog.cancel.isEmpty() ? nullptr : box.addButton(dialog.cancel, QMessageBox::RejectRole);
    QPushButton* alternate = dialog.alternate.isEmpty()
        ? nullptr
        : box.addButton(dialog.alternate, QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    // Ties the Escape key to the cancel button when there is one.
    if (cancel)
        box.setEscapeButton(cancel);
    App* app = App::Instance();
    QAbstractButton* pressed = app ? app->ShowDialog(box) : nullptr;
    // The test for null matters: without it, a dialog closed with no button and no alternate would
    // compare null with null and count as Alternate. Whatever is not a known button, including a
    // missing App, ends as Cancel.
    if (pressed && pressed == action)
        return Answer::Action;
    if (pressed && pressed == alternate)
        return Answer::Alternate;
    return Answer::Cancel;
}

void ControllerUpdateHost::Quit()
{
    QCoreApplication::quit();
}

void ControllerUpdateHost::SplashStep(double fraction, const QString& caption)
{
    c.Splash().Step(fraction, caption);
}

void ControllerUpdateHost::StartTips()
{
    c.Splash().StartTips();
}

void ControllerUpdateHost::LeaveLobby()
{
    c.Lobby().LeaveForUpdate();
}

void ControllerUpdateHost::CoverWithSplash()
{
    LAST_STEP("MainController.CoverWithSplash");
    // Done before the early return below, so the lobby is left even when there is no cover to
    // show.
    LeaveLobby();
    QWidget* cover = c.Splash().Cover();
    if (!c.Ui().Content || !cover)
        return;
    {
        FreezeScope freeze(c.Shell());
        for (QObject* child : c.Ui().Content->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // Controls already hidden are not recorded, otherwise uncovering would show things
            // that were never on screen. The cover itself is skipped.
            if (control && control != cover && control->isVisible()) {
                covered << control;
                control->hide();
            }
        }
        cover->show();
        cover->raise();
    }
    // repaint() draws at once instead of waiting for the event loop, so the cover appears even if
    // long work follows. The freeze has ended with the block above.
    if (c.Shell().Win())
        c.Shell().Win()->repaint();
}

void ControllerUpdateHost::UncoverSplash()
{
    LAST_STEP("MainController.UncoverSplash");
    // The list is emptied before anything is shown, so a second call finds nothing to do. Controls
    // deleted in the meantime have become null and are skipped.
    for (const QPointer<QWidget>& control : std::exchange(covered, {}))
        if (control)
            control->show();
}

void ControllerUpdateHost::HideSplash()
{
    if (c.Splash().Covering())
        c.HideSplash();
}

void ControllerUpdateHost::UntickBetaBox()
{
    OptionPanel* panel = c.OptionsPanel();
    auto* box = panel ? qobject_cast<AmigaCheck*>(panel->Control(OptionCtl::BetaBox)) : nullptr;
    if (!box)
        return;
    // Held until the method returns, so the box changes its value entirely within the busy scope.
    WindowShell::BusyScope busy(c.Shell());
    box->SetValue(false);
}

void ControllerUpdateHost::Restart()
{
    Updater::Restart();
}
