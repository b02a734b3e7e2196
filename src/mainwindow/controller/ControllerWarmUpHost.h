#pragma once

// The main window as the options page's late build and the warm-up of the pages see it.

#include "mainwindow/pages/PageWarmUp.h"

class MainController;

class ControllerWarmUpHost : public WarmUpHost {
public:
    explicit ControllerWarmUpHost(MainController& controller);

    void BuildOptionsPage() override;
    void HideOptionsPage() override;
    void LayoutOptions() override;
    void FinishOptionsPage() override;
    bool OverlayShown() const override;
    bool SessionListEmpty() const override;
    bool SessionsAsking() const override;
    void RefreshSessions() override;
    bool SplashGone() const override;
    bool OtherListNeedsFilling() const override;
    void PreloadOtherTab() override;

private:
    MainController& c;
};
