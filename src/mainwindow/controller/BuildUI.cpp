// Building the main window: every control in a fixed order under the splash, which is made last.

#include "app/App.h"
#include "core/Build.h"
#include "core/Prefs.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/BuildParts.h"
#include "mainwindow/controller/ControllerLayoutHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Anchors.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>

PageTimes& MainController::pageTimes = PageTimes::current;

namespace {

void MakeContent(MainController& c)
{
    c.Ui().Content = new QWidget(c.Shell().Win());
    c.Shell().Win()->setCentralWidget(c.Ui().Content);
    // The content takes its size at once, so that the fit to the screen and the first layout pass
    // measure the real window: the main window's layout hands the central widget its geometry in a
    // queued call.
    if (c.Shell().Win()->layout())
        c.Shell().Win()->layout()->activate();
    QCoreApplication::sendPostedEvents(c.Ui().Content);
    c.Ui().ControlAnchors
        = new Anchors(c.Ui().Content, QSize(MainController::DesignWidth, MainController::DesignHeight));
    c.Ui().ControlAnchors->Resized = [&c] {
        if (c.Layout())
            c.Layout()->OnWindowResized();
    };
}

void MakeSplash(MainController& c)
{
    Canvas* splash = c.Splash().MakeCover(c.Ui().Content);
    c.Shell().SetControl(Ctl::Splash, splash);
    c.Place(splash, 0, 0, MainController::DesignWidth, MainController::DesignHeight, true, true, true);
}

} // namespace

void MainController::BuildUI()
{
    LAST_STEP("MainController.BuildUI");
    CompactLinuxControls();
    shell.Win()->setWindowTitle(QStringLiteral("Pelloquin Meridian Edition 1.0.2 - ")
        + (IsBetaBuild() ? QStringLiteral("beta build ") : QStringLiteral("build "))
        + QString::number(Build::Number));
    MakeContent(*this);
    layoutBridge = new ControllerLayoutHost(*this);
    layout = new PanelLayout(*layoutBridge, this);
    MakeLayoutEditor();
    PageBuild::TopControls(*this);
    PageBuild::GamePageControls(*this);
    // The program never starts on the Options page.
    if (Prefs::Read(QStringLiteral("tab"), QStringLiteral("0")).trimmed().toDouble() == 3)
        Prefs::Write(QStringLiteral("tab"), QStringLiteral("0"));
    UpdateShotNav();
    pad->HookFocus();
    CreateOverlays();
    MakeSplash(*this);
    for (QObject* child : Ui().Content->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && control != Splash().Cover())
            control->hide();
    }
    Look().ApplyTheme();
}

// The overlays lie above every control made before them: builders that add controls make them again.
void MainController::CreateOverlays()
{
    LAST_STEP("MainController.CreateOverlays");
    Ui().PadMenu = pad->MakePadMenu(Ui().Content);
    Place(Ui().PadMenu, 0, 0, 260, 100, true, false, false);
    Ui().BigPic = gamePageView->CreateBigPicture();
}
