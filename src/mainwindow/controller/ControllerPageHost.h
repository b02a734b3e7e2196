/*
 * Declares the adapter that lets the page switch query and drive the main window through the
 * PageHost interface instead of the controller's own type. MainController is only forward
 * declared, so including this header doesn't pull in the controller. Its single data member is a
 * reference to that controller; it holds no page, search or scroll state of its own.
 */
#pragma once

// The main window as the page switch sees it.

#include "mainwindow/pages/PageHost.h"

class MainController;

class ControllerPageHost : public PageHost {
public:
    explicit ControllerPageHost(MainController& controller);

    Catalog* ShownCatalog() const override;
    bool HasSearchBox() const override;

    void PrepareOptionsPage() override;
    void ShowPageControls(const PageKinds& kinds, bool thumbView) override;
    void SyncPageAreas() override;
    void Relayout() override;
    bool LayoutUnlocked() const override;
    bool TwitchSignedIn() const override;
    void ShowStartArea(const PageKinds& kinds) override;
    void ShowOptionsPage(Page page) override;
    void SetActionCaption(const QString& caption) override;
    void FillSlots(int players) override;
    int SessionRows() const override;
    bool GameRunning() const override;
    bool SkipAutoRefresh() const override;
    bool InLobby() const override;
    QString HostCaption() const override;
    void FillHostMenus() override;
    void StreamerStatusTick() override;
    void FinishSwitch(Page page) override;
    void RefreshSessions() override;

    PageState ViewNow() const override;
    // The state comes by pointer, so the signature leaves room for a call without one;
    // PutBackScroll takes a reference and always needs a real state.
    void ShowListOf(Page page, const PageState* state) override;
    void PutBackView(const PageState* state) override;
    void PutBackScroll(const PageState& state) override;
    void ShowPageGame() override;
    int PresetRow(const QString& tag) const override;
    bool AnyFilterOn() const override;
    void SelectPresetTag(const QString& tag) override;
    void SyncFilterChecks() override;
    void SetGameHeadings() override;
    void ApplySearchText() override;
    void ClearSearch() override;

    // The optional keeps "no row" apart from row 0, so test it before using the number.
    std::optional<int> ViewRow() const override;
    void SetViewRow(int row) override;
    void ShowViewKind(bool onListPage, bool thumbView) override;
    void RefreshResults() override;
    void RefillVersions() override;

private:
    // Not owned: the controller must outlive this host.
    MainController& c;
};
