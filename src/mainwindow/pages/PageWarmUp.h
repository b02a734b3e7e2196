#pragma once

// The options page, built once when first needed or in idle time after start-up, and the warm-up of
// the pages the user is likely to open next. While the options page is built late its controls are
// parked out of sight (`LateBuild`, `ParkLate`). It reaches the window through WarmUpHost.
// User-interface thread only.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class WindowShell;

// What the late build and the warm-up ask of the window around them.
class WarmUpHost {
public:
    virtual ~WarmUpHost() = default;
    // The options page's controls made, while a late build is under way.
    virtual void BuildOptionsPage() = 0;
    // Every control of the options page hidden.
    virtual void HideOptionsPage() = 0;
    virtual void LayoutOptions() = 0;
    // The gamepad hooks, the overlays made anew over the new controls, and the theme applied to them.
    virtual void FinishOptionsPage() = 0;
    // The big picture or the gamepad menu covers the window.
    virtual bool OverlayShown() const = 0;
    // The Join page's session list is built and empty.
    virtual bool SessionListEmpty() const = 0;
    virtual bool SessionsAsking() const = 0;
    virtual void RefreshSessions() = 0;
    // A catalogue is shown and the splash has gone: start-up and any update are over.
    virtual bool SplashGone() const = 0;
    // The list page not shown needs its list filled.
    virtual bool OtherListNeedsFilling() const = 0;
    virtual void PreloadOtherTab() = 0;
};

class PageWarmUp : public QObject {
    Q_OBJECT
public:
    PageWarmUp(WindowShell& shell, WarmUpHost& host);

    // Builds the options page unless it is built; `force`: it is about to be shown.
    void EnsureOptionsPage(bool force);
    bool OptionsBuilt() const;
    // Builds the options page when the program is idle, then warms the other pages up.
    void BuildOptionsIdle();
    void WarmJoinTab();
    void WarmOtherTab();

    // A late build: controls placed now are parked out of sight until it ends.
    bool LateBuild() const;
    void BeginLateBuild();
    void EndLateBuild();
    void ParkLate(QWidget* control);
    const QList<QPointer<QWidget>>& LateMoved() const;

private:
    bool ProgramBusy() const;

    WindowShell& shell;
    WarmUpHost& host;
    bool optionsBuilt = false;
    bool lateBuild = false;
    QList<QPointer<QWidget>> lateMoved;
};
