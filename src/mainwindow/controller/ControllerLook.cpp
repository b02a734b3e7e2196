// The look's view of the main window, and the controller's forwarders that the pages' painters call.

#include "app/App.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "windows/CustomColoursWindow.h"

#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>

// Lets MainLook read the window's widgets and ask for redraws without knowing the controller.
// Widgets are looked up at each call, so the look sees the present ones.
class ControllerLookHost : public LookHost {
public:
    explicit ControllerLookHost(MainController& controller)
        : c(controller)
    {
    }
    QWidget* Surface() const override { return c.Ui().Content; }
    // A control without an entry gives an empty role.
    QString RoleOf(const QObject* control) const override { return c.Ui().Roles.value(control); }
    QWidget* StatusLabel() const override { return c.Shell().StatusLabel(); }
    void ShowStatus(const QString& text) override { c.ShowStatus(text); }
    QList<QWidget*> SeeThroughControls() const override
    {
        // The entries are not checked here, so one is null if its control does not exist.
        return {c.Ui().GameList.data(), c.Ui().ListHost.data(), c.Ui().FilterList.data(),
            c.Ui().SessionList.data(), c.Ui().Grid.data(), c.Ui().Shot.data()};
    }
    QWidget* Grid() const override { return c.Ui().Grid.data(); }
    QScrollBar* GridScroll() const override { return c.Ui().GridScroll; }
    QScrollBar* OptScroll() const override
    {
        // Null until the options page exists, as in FontAside.
        return c.OptionsPageUi() ? c.OptionsPageUi()->ScrollBar() : nullptr;
    }
    Page Mode() const override { return c.Mode(); }
    void FreezeDrawing(bool freeze) override { c.Shell().FreezeDrawing(freeze); }
    void Relayout() override { c.Relayout(); }
    void StyleNoteLinks() override { c.GamePageView().StyleNoteLinks(); }
    void UpdateGridScroll() override { c.UpdateGridScroll(); }
    const QObject* FontAside() const override
    {
        return c.OptionsPageUi() ? c.OptionsPageUi()->CustomArea() : nullptr;
    }
    void EditCustomTheme(const std::function<void()>& preview) override
    {
        // The window lives only for this call, so preview must not be used after Edit returns.
        CustomColoursWindow window(c.Shell().Win());
        window.Edit(preview);
    }

private:
    MainController& c;
};

MainLook& MainController::Look()
{
    // Built on first use. look stays null until MainLook's constructor has finished, so that
    // constructor must not lead back to Look().
    if (!look) {
        // The bridge comes first because MainLook is given a reference to it.
        lookBridge = std::make_unique<ControllerLookHost>(*this);
        look = std::make_unique<MainLook>(*lookBridge);
    }
    return *look;
}
