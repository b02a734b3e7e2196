#pragma once

// The controller menus, the controller tools and gamepad input as far as the rest of the window
// reaches them. Completed with the controller menus, controller button mapping, and keyboard layouts,
// shortcuts and pad keys: until then no pad drives the window.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
struct PageControls;

class PadInput : public QObject {
    Q_OBJECT
public:
    explicit PadInput(PageControls& ui);

    // The highlight shows: the pad was used since the mouse last moved.
    bool Visible() const { return visible; }
    void SetVisible(bool shown) { visible = shown; }
    // The area of the window the highlight is in: 0 the tab bar, 1 the filter panel, 2 the game list or
    // cards, 3 the game panel, 4 the open games, 5 the options, 6 the bar above the list.
    int Zone() const { return zone; }
    void SetZone(int area) { zone = area; }
    // Forgets when the controllers were listed, so that the next check lists them again.
    void ForgetControllerCheck() { checkedAt = 0; }

    void RecheckControllers();
    void FillControllersFrom(const QStringList& devices);
    void PadTick();
    void HookFocus();
    void HookControls(const QList<QPointer<QWidget>>& controls);
    void SyncMoreButton();
    void RefreshControllerMenu();
    void OnControllerChanged();
    void OnControllerMore();
    bool OnMapWarningDown(int x, int y);
    // The mouse went into a zone: the highlight follows it, and hides.
    void PadFollowMouse(int zone, QWidget* control);
    void OpenPadMapper();
    void OpenLayoutEditor();
    void OnShortcutsPressed();

private:
    PageControls& ui;
    bool visible = false;
    int zone = 2;
    double checkedAt = 0;
};
