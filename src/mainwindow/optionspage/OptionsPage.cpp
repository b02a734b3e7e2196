// What the main window uses of the options page until it is built.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/options/OptionPanel.h"

#include <QLabel>
#include <QLineEdit>

// Completed with the options page: until then a few options and the recent changes stand on it.
void MainController::BuildOptionsPage()
{
    LAST_STEP("MainController.BuildOptionsPage");
    OptionPanel& p = *OptionsPanel;
    p.BeginBuild();
    p.OptHeader(QStringLiteral("VIDEO"), 30, 92);
    p.OptCheck(QStringLiteral("Full screen"), QStringLiteral("fullscreen"), QStringLiteral("0"), 30, 117, {});
    p.OptPopup(QStringLiteral("Zoom"), QStringLiteral("zoom"),
        {QStringLiteral("Auto"), QStringLiteral("Full"), QStringLiteral("640x400"),
            QStringLiteral("640x480")},
        {QStringLiteral("auto"), QStringLiteral("full"), QStringLiteral("640x400"),
            QStringLiteral("640x480")},
        QStringLiteral("auto"), 30, 142);
    p.OptHeader(QStringLiteral("RECENT CHANGES"), 30, 197);
    p.MakeHistoryControls(30, 197);
    p.OptHeader(QStringLiteral("SOUND (Ctrl+, quieter or Ctrl+. louder in a game)"), 420, 92);
    p.OptSlider(QStringLiteral("Volume"), QStringLiteral("volume"), 0, 100, QStringLiteral("20"), 420, 117);
    p.OptHeader(QStringLiteral("ONLINE"), 810, 92);
    QLineEdit* tag
        = p.OptText(QStringLiteral("Your name-tag"), QStringLiteral("nametag"), QString(), 810, 117);
    tag->setMaxLength(3);
    tag->setPlaceholderText(QStringLiteral("3 letters, e.g. ABC"));
    p.SetControl(OptionCtl::NameTagBox, tag);
    p.UpdateTagLock();
    p.SyncOptions();
    if (!LateBuild)
        LayoutOptions();
}

// Completed with the options page.
void MainController::LayoutOptions()
{
    LAST_STEP("MainController.LayoutOptions");
}

// Completed with the options page.
double MainController::OptScale()
{
    LAST_STEP("MainController.OptScale");
    return 1.0;
}
