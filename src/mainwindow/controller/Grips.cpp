/*
 * Creates the layout editor and gives it a narrow view of the main window. The editor asks its
 * host for the surface, the page and the lock state, and the host passes each call to the
 * controller, so the lock has a single home there.
 */
#include "app/App.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QLabel>

// The layout editor's view of the main window.
class ControllerEditHost : public LayoutEditHost {
public:
    explicit ControllerEditHost(MainController& controller)
        : c(controller)
    {
    }
    // Read anew on each call, so the editor sees the content widget as it is at that moment.
    QWidget* Surface() const override { return c.Ui().Content; }
    bool Unlocked() const override { return c.LayoutUnlocked(); }
    void SetUnlocked(bool unlocked) override { c.SetLayoutUnlocked(unlocked); }
    Page Mode() const override { return c.Mode(); }
    void ShowStatus(const QString& text) override { c.ShowStatus(text); }
    void FreezeDrawing(bool freeze) override { c.Shell().FreezeDrawing(freeze); }
    void LayoutFriends() override { c.Social().LayoutFriends(); }
    QWidget* TopMost() const override { return c.Splash().Cover(); }

private:
    MainController& c;
};

void MainController::MakeLayoutEditor()
{
    // The bridge comes first because the editor is given a reference to it. The layout must exist
    // by then too, as it is dereferenced here.
    layoutEditBridge = std::make_unique<ControllerEditHost>(*this);
    layoutEdit = std::make_unique<LayoutEditor>(*layoutEditBridge, *layout);
}

void MainController::HideMainGrips()
{
    // Can be called before the editor is made, and then does nothing.
    if (layoutEdit)
        layoutEdit->HideMainGrips();
}

// This build is no beta.
bool MainController::IsBetaBuild()
{
    LAST_STEP("MainController.IsBetaBuild");
    return false;
}
